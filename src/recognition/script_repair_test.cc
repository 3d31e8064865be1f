#include "recognition/script_repair.h"

#include <gtest/gtest.h>

namespace folioscan {
namespace {

TEST(RepairScripts, PutsMixedWordsIntoTheirMajorityScript) {
  struct Case {
    const char* name;
    std::string in;
    std::string want;
  };
  const Case cases[] = {
      {"latin word with cyrillic О and С", "СOLOR", "COLOR"},
      {"latin word with cyrillic е", "invoicе", "invoice"},
      {"russian word with latin c", "cтол", "стол"},
      {"russian word with latin o and p", "дoгoвop", "договор"},
      {"cyrillic letter without a look-alike stays", "Бxа", "Бха"},
      {"digits and punctuation untouched", "(AМT-99)", "(AMT-99)"},
      {"all-cyrillic look-alikes left alone", "СО", "СО"},
      {"all-latin left alone", "COPY", "COPY"},
      {"russian left alone", "Привет", "Привет"},
      {"no letters", "42.50 %", "42.50 %"},
      {"empty", "", ""},
      {"each word on its own", "TOTАL сyмма", "TOTAL сумма"},
      {"tie goes to the line's script", "ТO SUM", "TO SUM"},
      {"tie left alone when the line ties too", "Мa", "Мa"},
      {"spacing kept", "  СOLOR\tRED \n", "  COLOR\tRED \n"},
      {"ill-formed bytes kept", "С\xFFOLOR", "C\xFFOLOR"},
  };
  for (const Case& c : cases) EXPECT_EQ(repairScripts(c.in), c.want) << c.name;
}

TEST(RepairScripts, WordsOfALineShareTheTieBreak) {
  // "Ко" ties one to one; the line around it is Russian.
  EXPECT_EQ(repairScripts(std::vector<std::string>{"Кo", "мне"}),
            (std::vector<std::string>{"Ко", "мне"}));
  EXPECT_EQ(repairScripts(std::vector<std::string>{"Кo", "me"}),
            (std::vector<std::string>{"Ko", "me"}));
}

}  // namespace
}  // namespace folioscan
