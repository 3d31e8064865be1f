// Page preparation seen from outside: the same page, handed in the ways
// people hand pages in, must read nearly as well as when it is clean,
// upright and light. The pages come from tests/make_page_fixtures.sh.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "run_tool.h"

namespace folioscan::testing {
namespace {

// Code points of UTF-8 text with every run of white space made one space
// and the ends trimmed: line breaks are layout, not text.
std::u32string normalised(const std::string& text) {
  std::u32string out;
  bool space = false;
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char lead = text[i];
    const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (int k = 1; k < length && i + k < text.size(); ++k)
      c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    i += length;
    if (c == U' ' || c == U'\n' || c == U'\t' || c == U'\r') {
      space = !out.empty();
      continue;
    }
    if (space) out += U' ';
    space = false;
    out += c;
  }
  return out;
}

// Character error rate: edits from `truth` to `read` over truth's length.
double characterErrorRate(const std::string& truth, const std::string& read) {
  const std::u32string a = normalised(truth), b = normalised(read);
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1,
                         diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return a.empty() ? 0 : double(row[b.size()]) / a.size();
}

std::string fixtureText(const char* name) {
  std::ifstream in(testdata(name));
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(CharacterErrorRate, CountsEditsOverTheTruth) {
  struct Case {
    const char* name;
    std::string truth, read;
    double want;
  };
  const Case cases[] = {
      {"same", "abcd", "abcd", 0},
      {"line breaks are spaces", "ab cd", "ab\ncd\n", 0},
      {"one substitution", "abcd", "abxd", 0.25},
      {"cyrillic letter is one character", "сон", "сок", 1.0 / 3},
      {"missing word", "ab cd", "ab", 0.6},
      {"nothing read", "abcd", "", 1},
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(characterErrorRate(c.truth, c.read), c.want) << c.name;
}

// Within this of the clean page's error rate counts as the same text.
constexpr double kSlack = 0.02;

class PreparedPage : public ::testing::TestWithParam<const char*> {};

TEST_P(PreparedPage, ReadsLikeTheCleanPage) {
  const std::string truth = fixtureText("prep_page.txt");
  ASSERT_FALSE(truth.empty()) << "prep_page.txt is missing";
  ToolRun clean = runTool({testdata("prep_clean.png"), "--text"});
  ASSERT_EQ(clean.status, 0) << clean.err;
  const double cleanRate = characterErrorRate(truth, clean.out);
  // The clean page itself must read well, or the comparison proves nothing.
  ASSERT_LT(cleanRate, 0.03) << clean.out;

  ToolRun run = runTool({testdata(GetParam()), "--text"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_LE(characterErrorRate(truth, run.out), cleanRate + kSlack) << run.out;
}

INSTANTIATE_TEST_SUITE_P(
    Pages, PreparedPage,
    ::testing::Values("prep_turned_90.png", "prep_turned_180.png",
                      "prep_turned_270.png", "prep_turned_tilted.png", "prep_tilted_5.png",
                      "prep_tilted_12.png", "prep_tilted_15.png", "prep_dark.png", "prep_small.png",
                      "prep_shadow.png", "prep_shadow_table.jpg", "prep_desk_photo.jpg",
                      "prep_cloth_photo.jpg", "prep_wood_photo.jpg", "prep_shaded_slip.jpg",
                      "prep_grainy_desk.jpg", "prep_grainy_askew.jpg", "prep_dark_slide.jpg",
                      "prep_transparent_rgba.png",
                      "prep_transparent_grey.png", "prep_exif.jpg",
                      "prep_exif_transposed.jpg",
                      "prep_clean.heic", "prep_clean_rle.bmp",
                      "prep_dashed.png"),
    [](const auto& info) {
      // "prep_exif.jpg" runs as exif_jpg, "prep_dark.png" as dark.
      std::string name = std::string(info.param).substr(5);
      const std::size_t dot = name.find('.');
      const std::string type = name.substr(dot + 1);
      name = name.substr(0, dot);
      return type == "png" ? name : name + "_" + type;
    });

TEST(PreparedPage, ACrumpledSlipOnADeskIsReadNotTakenForInk) {
  // Crumpled print reads worse than flat; what matters is that the page is
  // read at all, by the structural pass, and not replaced by the line
  // pass's junk (an error rate above 1).
  const std::string truth = fixtureText("prep_page.txt");
  ToolRun run = runTool({testdata("prep_crumpled_photo.jpg"), "--text"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_LE(characterErrorRate(truth, run.out), 0.3) << run.out;
}

// Pages from our own test pages, kept as they are, each with its text
// beside it and lines that must come out whole.
struct KeptPage {
  const char* name;  // NAME.jpg in testdata, and NAME.txt unless `truth` names another
  double mostErrors;
  std::vector<std::string> lines;
  const char* truth = nullptr;
};

void PrintTo(const KeptPage& page, std::ostream* out) { *out << page.name; }

class KeptPhoto : public ::testing::TestWithParam<KeptPage> {};

TEST_P(KeptPhoto, IsReadByTheStructuralPass) {
  const KeptPage& page = GetParam();
  const std::string truthName = std::string(page.truth ? page.truth : page.name) + ".txt";
  const std::string truth = fixtureText(truthName.c_str());
  ASSERT_FALSE(truth.empty()) << truthName << " is missing";
  ToolRun run = runTool({testdata(std::string(page.name) + ".jpg"), "--text"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_LE(characterErrorRate(truth, run.out), page.mostErrors) << run.out;
  for (const std::string& line : page.lines)
    EXPECT_NE(run.out.find(line), std::string::npos) << line << " in\n" << run.out;
}

INSTANTIATE_TEST_SUITE_P(
    Pages, KeptPhoto,
    ::testing::Values(
        // A till slip photographed on a desk by a phone that stretched its
        // contrast: its paper's grain left it greyer than the paper the
        // desk was set to, the engine's one threshold fell between the two
        // papers, below the slip's faint print, and only the bold total was
        // read, by the line pass.
        KeptPage{"prep_grainy_receipt", 0.35,
                 {"Продажа № 88-2071", "Оплата: карта МИР 7917.00", "при наличии чека"}},
        // A library's reader form photographed in poor light (its light
        // taken down to 55%): its greys span half the range, and every
        // measure of ink, paper and shade took it for a page of faint grey;
        // the engine read its lines in pieces and its table as junk.
        KeptPage{"prep_dim_form", 0.2, {"Телефон: 8 912 440-17-36"}},
        // A settings page's screenshot softened by rescaling (blurred by 0.7
        // pixels, saved as a JPEG): the engine's layout gave most of its
        // small print back as empty lines, and windows around the letters
        // it passed over cut the labels and their fields in two. Read again
        // whole, the rows come out with their values, the fields' too, whose
        // letters ran together into no letter-sized mark; sharpened before
        // it is enlarged, its thin strokes no longer come apart
        // ("Доп»жность", "obiako-office ru").
        KeptPage{"prep_soft_screen", 0.1,
                 {"\nТелефон +7 921 408-17-63\n", "\nЧасовой пояс (UTC+03:00) Москва\n",
                  "\nИмя и фамилия Никита Сорокин\n", "\nДолжность Руководитель проектов\n",
                  "\nЭлектронная почта n.sorokin@oblako-office.ru\n"}},
        // The settings page again, as a phone's screenshot shrunk and blown
        // up again: twice the size, blurred by 1.4 pixels, a JPEG of 80.
        // Its edges spread over more pixels than the small print's above
        // and sharpened over as many, its side bar and form read apart; as
        // it came, the form was taken for a table with the side bar in it
        // ("Унтеграции | Должность | Руководитель проектов").
        KeptPage{"prep_soft_large_screen", 0.06,
                 {"\nИнтеграции\n", "\nИмя и фамилия Никита Сорокин\n",
                  "\nДолжность Руководитель проектов\n"},
                 "prep_soft_screen"},
        // A public services portal's screenshot blurred by 1.5 pixels, a
        // JPEG of 85: its edges spread over four pixels, and sharpened over
        // three its letters came apart again, much of it read as junk
        // ("Ддочьчьнеь", "Ornssame"). Blurred this much the engine stays
        // unsure of it (the same page as a JPEG of 92 reads worse
        // sharpened wider: 0.34 against 0.50), so its bound is loose.
        KeptPage{"prep_blurred_portal", 0.3,
                 {"\nМои заявления\n", "\nПосмотреть детали\n", "\nПерейти к оплате\n"}},
        // A shop's dashboard screenshot softened the same way: its small
        // print breaks at the threshold into specks outnumbering the
        // headings' letters, and measured by the headings, as if the specks
        // were a photo's grain, it was read unenlarged: half its orders as
        // junk ("no 58201 30.05 АТ: aa = 6760").
        KeptPage{"prep_soft_dashboard", 0.37,
                 {"№ 58201\t30.05\tГусейнова А. Р.\tКазань", "№ 58196\t29.05\tТитов П. В"}},
        // A taxi receipt's photo shrunk to a third, as a messenger sends it:
        // its print measures 9 and was read unenlarged, in pieces ("ГА",
        // "«ТАКСИ", "марата,"), and only by the line pass.
        KeptPage{"prep_small_receipt_photo", 0.1,
                 {"ООО «ТАКСИ ЛАДОГА»\n", "\nКуда: аэропорт Пулково, терминал 1\n",
                  "\nБлагодарим за поездку!\n"}}),
    [](const auto& info) { return std::string(info.param.name).substr(5); });

TEST(PreparedPage, ABrokenHeicIsALoadFailure) {
  const std::string image = testdata("prep_truncated.heic");
  ToolRun run = runTool({image, "--text"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "load fail: " + image + "\n");
  EXPECT_EQ(run.out, "");
}

TEST(PreparedPage, OfATiffOfSeveralPagesTheFirstIsReadAndThePagesLeftAreTold) {
  const std::string image = testdata("prep_two_pages.tif");
  ToolRun run = runTool({image, "--text"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "⚠ Страниц в файле: 2; распознана только первая: " + image + "\n");
  EXPECT_LE(characterErrorRate(fixtureText("prep_page.txt"), run.out), kSlack) << run.out;
}

// The words of `truth` that `read` lacks, each counted as often as it is
// missing: layout moves lines about, but no word may be lost.
std::vector<std::string> wordsMissing(const std::string& truth, const std::string& read) {
  std::multiset<std::string> have;
  std::istringstream readWords(read);
  for (std::string word; readWords >> word;) have.insert(word);
  std::vector<std::string> missing;
  std::istringstream truthWords(truth);
  for (std::string word; truthWords >> word;) {
    auto found = have.find(word);
    if (found == have.end()) missing.push_back(word);
    else have.erase(found);
  }
  return missing;
}

// Pages of dark and light regions side by side, whose every word must be
// read, and in the order it stands: a dark banner and a dark panel beside
// dark text (prep_mixed; the engine reads the panel's first line with the
// text beside it, hence the slack), and a chat of white text on mid-tone
// bubbles with a grey time stamp, in light and dark mode (prep_chat,
// prep_chat_dark), and a slide's light title on a dark title bar
// (prep_title_bar); and a book page photographed tilted under a lamp, its
// paper darker towards the corners, upright and on its side
// (prep_vignette, prep_vignette_turned), its text photographed on its side
// in perspective, which the engine reads down the page in pieces
// (prep_book_sideways), a line cut from a
// photo with a shadow over its start (prep_shadow_strip), and a form's lines
// over dotted fields that outnumber their letters (prep_dotted_fields), and
// a caption in white over a photo of clouds and water (prep_white_on_photo),
// and a menu photographed at a slant, its dotted leaders askew
// (prep_menu_photo), and a form with lines to write on and boxes to tick
// (prep_form_lines), and a ticket photographed askew, a dashed perforation
// between it and its stub (prep_ticket_photo), and a settings window whose
// side bar's items the engine ran into the pane's lines beside them
// (prep_settings_panes, a browser's screenshot kept as it is: drawn
// otherwise, the engine keeps the two apart itself), and a web form whose
// labels and typed fields the engine read as two columns (prep_form_fields),
// and a label in English photographed upside down, which the engine read
// as junk too sure of itself to be taken for a turned page's
// (prep_label_upside_down).
// Their text is in the .txt file of the same name (both chats in
// prep_chat.txt).
struct MixedCase {
  const char* fixture;
  double mostErrors;  // character error rate, which counts order
  const char* extension = ".png";
};

void PrintTo(const MixedCase& page, std::ostream* os) { *os << page.fixture; }

class MixedPage : public ::testing::TestWithParam<MixedCase> {};

TEST_P(MixedPage, LosesNoWordAndKeepsTheOrder) {
  const std::string name = GetParam().fixture;
  const std::string text = name.substr(0, name.rfind("_dark")) + ".txt";
  const std::string truth = fixtureText(text.c_str());
  ASSERT_FALSE(truth.empty()) << text << " is missing";
  ToolRun run = runTool({testdata(name + GetParam().extension), "--text"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(wordsMissing(truth, run.out), std::vector<std::string>{}) << run.out;
  EXPECT_LE(characterErrorRate(truth, run.out), GetParam().mostErrors) << run.out;
}

INSTANTIATE_TEST_SUITE_P(Pages, MixedPage,
                         ::testing::Values(MixedCase{"prep_mixed", 0.15},
                                           MixedCase{"prep_chat", 0.02},
                                           MixedCase{"prep_chat_dark", 0.02},
                                           MixedCase{"prep_title_bar", 0.02},
                                           MixedCase{"prep_vignette", 0.02},
                                           MixedCase{"prep_vignette_turned", 0.02},
                                           MixedCase{"prep_book_sideways", 0.02},
                                           MixedCase{"prep_shadow_strip", 0.02},
                                           MixedCase{"prep_dotted_fields", 0.02},
                                           MixedCase{"prep_white_on_photo", 0.02, ".jpg"},
                                           MixedCase{"prep_menu_photo", 0.02, ".jpg"},
                                           MixedCase{"prep_form_lines", 0.02},
                                           MixedCase{"prep_ticket_photo", 0.02, ".jpg"},
                                           MixedCase{"prep_settings_panes", 0.02},
                                           MixedCase{"prep_form_fields", 0.02},
                                           MixedCase{"prep_label_upside_down", 0.02, ".jpg"}),
                         [](const auto& info) { return std::string(info.param.fixture).substr(5); });

// A video page (a browser's screenshot kept as it is): the player, title,
// description and first comment in the left column, a list of videos at
// the right. The engine read the list's blocks in turn with the column's,
// by height, the player being a picture. Its text, column first, is in
// prep_video_page.txt; the engine misreads a few words of it ("SMD") and
// passes over the videos' durations on their thumbnails, so the order is
// what is checked.
TEST(PreparedPage, AVideoPagesColumnIsReadBeforeTheListBesideIt) {
  const std::string truth = fixtureText("prep_video_page.txt");
  ToolRun run = runTool({testdata("prep_video_page.png"), "--text"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::size_t column = run.out.find("Тросик верньера");
  const std::size_t list = run.out.find("Блок питания для старой техники");
  ASSERT_NE(column, std::string::npos) << run.out;
  ASSERT_NE(list, std::string::npos) << run.out;
  EXPECT_LT(column, list) << run.out;
  EXPECT_LE(characterErrorRate(truth, run.out), 0.2) << run.out;
}

// A slide exported small, its footer's print (an x-height of 5 pixels, a
// quarter of its lines') under a row of tiny navigation marks: read within
// the page the footer came out as junk ("Sk es"). Read again on its own,
// enlarged, the part of it the engine's layout found reads clean; the
// slide's lines are untouched.
TEST(PreparedPage, ASlidesSmallFooterIsReadOnItsOwn) {
  ToolRun run = runTool({testdata("prep_slide_footer.jpg"), "--text"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "Выступающий: И.О.Фамилия\n"
            "Руководитель: проф., к.ф.-м.н. И.О.Фамилия\n"
            "Полное название\n"
            "организации\n"
            "Город, 20XX\n"
            "1 из 14. Организация\n");
}

// The page with a line of fine print under it, a quarter of its size. At
// an x-height of 6 pixels the layout passed over the line whole: found as
// a row of small letters, it is read enlarged. At 5.5 it was wiped as a
// dashed rule before the engine saw it; kept, the engine reads most of it.
TEST(PreparedPage, ALineOfFinePrintUnderThePageIsRead) {
  const std::string page = fixtureText("prep_page.txt");
  struct Case {
    const char* image;
    const char* read;
  };
  const Case cases[] = {
      {"prep_fine_print_11.png", "\nОтдел поставок, ООО «Северный ветер», Вологда стр. 1 из 3\n"},
      {"prep_fine_print_10.png", "ООО «Северный ветер», Вологда стр."},
  };
  for (const Case& c : cases) {
    ToolRun run = runTool({testdata(c.image), "--text"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.substr(0, page.size()), page) << c.image;
    EXPECT_NE(run.out.find(c.read, page.size() - 1), std::string::npos) << c.image << "\n" << run.out;
  }
}

// A spreadsheet's window, its 12-pixel text in a light grid: enlarged as
// screen text, its rows come out whole, the first column with them.
TEST(PreparedPage, ASpreadsheetsSmallTextIsReadRowByRow) {
  const std::string truth = fixtureText("prep_sheet.txt");
  ToolRun run = runTool({testdata("prep_sheet.png"), "--text"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_LE(characterErrorRate(truth, run.out), 0.06) << run.out;
}

// The sample page: a Russian paragraph and an English one, in which the
// engine, reading both languages at once, takes "on" for the Cyrillic
// "оп". The English paragraph's short Cyrillic words are read again in
// English; the Russian paragraph is left as it is.
TEST(PreparedPage, ShortWordsReadInTheOtherScriptAreReadAgain) {
  ToolRun run = runTool({testdata("../../samples/sample_page.png"), "--text"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("Stock levels on the first of the month"), std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("Остатки товара на первое число месяца"), std::string::npos)
      << run.out;
}

// A numbered list whose numbers stand in a gutter of their own, which the
// engine takes for a line of sideways text: each item comes out as one line
// led by its number. (Its initials may come out in Latin letters: that is
// the engine's reading of lone capitals, not the point here.)
TEST(PreparedPage, ANumberedListKeepsItsNumbersOnTheirLines) {
  const std::string truth = fixtureText("prep_numbered_list.txt");
  ASSERT_FALSE(truth.empty()) << "prep_numbered_list.txt is missing";
  ToolRun run = runTool({testdata("prep_numbered_list.png"), "--text"});
  ASSERT_EQ(run.status, 0) << run.err;
  std::istringstream want(truth), got(run.out);
  std::string wantLine, gotLine;
  int lines = 0;
  while (std::getline(want, wantLine)) {
    ASSERT_TRUE(std::getline(got, gotLine)) << run.out;
    // The number, and the item's last words.
    EXPECT_EQ(gotLine.substr(0, gotLine.find(' ')), wantLine.substr(0, wantLine.find(' ')))
        << run.out;
    EXPECT_EQ(gotLine.substr(gotLine.size() - 10), wantLine.substr(wantLine.size() - 10))
        << run.out;
    ++lines;
  }
  EXPECT_EQ(lines, 6);
  EXPECT_FALSE(std::getline(got, gotLine)) << run.out;
}

// A faint copy photographed under heavy grain: its text, not thousands of
// words read from the grain.
TEST(PreparedPage, AFaintCopyUnderGrainIsReadNotItsGrain) {
  const std::string truth = fixtureText("prep_grainy.txt");
  ASSERT_FALSE(truth.empty()) << "prep_grainy.txt is missing";
  ToolRun run = runTool({testdata("prep_grainy.jpg"), "--text"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(wordsMissing(truth, run.out), std::vector<std::string>{}) << run.out;
  EXPECT_LE(characterErrorRate(truth, run.out), 0.05) << run.out;
}

// A mail client's window in three panes kept apart by faint hairlines, in
// a light theme and a dark one: read pane by pane, its lines whole, and no
// table made of the panes' rows.
TEST(PreparedPage, PanesOfAWindowAreReadPaneByPane) {
  const std::string truth = fixtureText("prep_mail_panes.txt");
  ASSERT_FALSE(truth.empty()) << "prep_mail_panes.txt is missing";
  for (const char* fixture : {"prep_mail_panes.png", "prep_mail_panes_dark.png"}) {
    ToolRun text = runTool({testdata(fixture), "--text"});
    ASSERT_EQ(text.status, 0) << fixture << ": " << text.err;
    EXPECT_LE(characterErrorRate(truth, text.out), 0.2) << fixture << ":\n" << text.out;
    EXPECT_NE(text.out.find("\nPlease review the numbers before Friday.\n"), std::string::npos)
        << fixture << ":\n" << text.out;
    ToolRun json = runTool({testdata(fixture), "--json"});
    ASSERT_EQ(json.status, 0) << fixture << ": " << json.err;
    EXPECT_NE(json.out.find("\"table_count\":0"), std::string::npos) << fixture << ":\n" << json.out;
  }
}

// A sheet of price tags, two by three, cut apart by dashed lines: the
// tags side by side stand level, and made tables of two columns, one of
// each tag, their lines read across. The cut lines part them; each tag's
// name stands on a line of its own.
TEST(PreparedPage, ASheetOfPriceTagsIsNoTable) {
  ToolRun json = runTool({testdata("prep_price_tags.png"), "--json"});
  ASSERT_EQ(json.status, 0) << json.err;
  EXPECT_NE(json.out.find("\"table_count\":0"), std::string::npos) << json.out;
  ToolRun text = runTool({testdata("prep_price_tags.png"), "--text"});
  ASSERT_EQ(text.status, 0) << text.err;
  for (const char* name : {"Средство для мытья посуды Fairy", "Стиральный порошок Persil Color, 3 кг",
                           "Губки кухонные, 10 шт.", "Бумажные полотенца Zewa, 2 рулона",
                           "Мешки для мусора 60 л, 20 шт.", "Освежитель воздуха Glade"})
    EXPECT_NE(text.out.find(std::string("\n") + name + "\n"), std::string::npos) << name << ":\n"
                                                                               << text.out;
}

// A settings page (a browser's screenshot kept as it is) whose side bar's
// items the engine ran into the cards' lines beside them: split at the
// gutter, the two sides still lined up as a table's rows would, and the
// side bar, the page's title and the first cards came out as a table of
// three columns after the rest.
TEST(PreparedPage, ASideBarBesideCardsIsNoTable) {
  const std::string truth = fixtureText("prep_settings_cards.txt");
  ASSERT_FALSE(truth.empty()) << "prep_settings_cards.txt is missing";
  ToolRun text = runTool({testdata("prep_settings_cards.png"), "--text"});
  ASSERT_EQ(text.status, 0) << text.err;
  EXPECT_LE(characterErrorRate(truth, text.out), 0.05) << text.out;
  ToolRun json = runTool({testdata("prep_settings_cards.png"), "--json"});
  ASSERT_EQ(json.status, 0) << json.err;
  EXPECT_NE(json.out.find("\"table_count\":0"), std::string::npos) << json.out;
}

// A product page whose price, twice the size of its text, the engine's
// layout passed over: it was read again only as letters of the page's size
// are, and came out as "л зап о".
TEST(PreparedPage, APriceInLargePrintIsRead) {
  ToolRun run = runTool({testdata("prep_price_beside_picture.png"), "--text"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("\n3 490"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("Курьером завтра, 18 мая"), std::string::npos) << run.out;
}

// Russian references: every word of them comes out in Cyrillic though the
// engine, reading both languages at once, takes some for Latin ("Npod." for
// "проф.", "CN6." for "СПб.", "M." for "М."), and the English names in the
// last line stay in Latin.
TEST(PreparedPage, RussianWordsReadInLatinAreReadAgain) {
  const std::string truth = fixtureText("prep_references.txt");
  ASSERT_FALSE(truth.empty()) << "prep_references.txt is missing";
  const std::multiset<std::string> english = {"LaTeX", "Word,", "Excel,", "STATISTICA,", "tg",
                                              "x."};
  for (const char* page : {"prep_references_14.png", "prep_references_24.png"}) {
    ToolRun run = runTool({testdata(page), "--text"});
    ASSERT_EQ(run.status, 0) << page << ": " << run.err;
    std::istringstream words(run.out);
    std::multiset<std::string> latin;
    for (std::string word; words >> word;)
      if (std::any_of(word.begin(), word.end(), [](unsigned char c) { return std::isalpha(c); }))
        latin.insert(word);
    EXPECT_EQ(latin, english) << page << ":\n" << run.out;
    EXPECT_LE(characterErrorRate(truth, run.out), 0.02) << page << ":\n" << run.out;
  }
}

// Text of both languages, buttons and lines: a word the engine misread into
// the other script is read again when its own dictionary lacks it.
TEST(PreparedPage, WordsOfNeitherDictionaryAreReadInTheOtherLanguage) {
  ToolRun run = runTool({testdata("prep_buttons.png"), "--text"});
  ASSERT_EQ(run.status, 0) << run.err;
  for (const char* words : {"Buy ", "Оформить заказ", "Free delivery over 50 EUR",
                            "Доставка бесплатно от 50 евро"})
    EXPECT_NE(run.out.find(words), std::string::npos) << words << " in\n" << run.out;
  EXPECT_EQ(run.out.find("Виу"), std::string::npos) << run.out;
}

// Bullets come out as bullets, not as the letters the engine takes them for
// ("@", "Ш") nor as nothing (the small "•"), and every item keeps its text.
TEST(PreparedPage, ListBulletsAreReadAsBullets) {
  const std::string truth = fixtureText("prep_bullets.txt");
  ASSERT_FALSE(truth.empty()) << "prep_bullets.txt is missing";
  for (const char* page : {"prep_bullets.png", "prep_bullets_small.png"}) {
    ToolRun run = runTool({testdata(page), "--text"});
    ASSERT_EQ(run.status, 0) << page << ": " << run.err;
    std::istringstream lines(run.out);
    int items = 0;
    for (std::string line; std::getline(lines, line);) {
      EXPECT_EQ(line.rfind("\u2022 ", 0), 0u) << page << ": " << line;
      ++items;
    }
    EXPECT_EQ(items, 4) << page << ":\n" << run.out;
    EXPECT_LE(characterErrorRate(truth, run.out), 0.03) << page << ":\n" << run.out;
  }
}

}  // namespace
}  // namespace folioscan::testing
