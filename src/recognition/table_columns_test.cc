#include "recognition/table_columns.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace folioscan {
namespace {

using Texts = std::vector<std::vector<std::string>>;

// Lines of text laid out by hand: each line's words start at the given
// columns, 12 pixels a letter, 20 pixels high, one line every 30 pixels.
struct Page {
  std::vector<PageWord> words;
  int line = 0;
  // `cells` holds each piece of the line with the x it starts at; a piece
  // of several words is set with single spaces.
  void put(const std::vector<std::pair<int, std::string>>& cells) {
    putAt(100 + 30 * line, cells);
  }
  // The same at a line's own height on the page, for lists of two pitches.
  void putAt(int top, const std::vector<std::pair<int, std::string>>& cells) {
    for (const auto& [x, piece] : cells) {
      int left = x;
      std::istringstream in(piece);
      for (std::string word; in >> word;) {
        words.push_back({{left, top, left + 12 * int(word.size()), top + 20}, word, line});
        left += 12 * int(word.size()) + 6;
      }
    }
    ++line;
  }
  // A line of a terminal: every character, space or not, 22 pixels wide, on
  // lines whose words stand 18 pixels high.
  void putFixedWidth(const std::string& text) {
    const int top = 100 + 30 * line;
    for (std::size_t at = 0; at < text.size();) {
      if (text[at] == ' ') {
        ++at;
        continue;
      }
      const std::size_t end = std::min(text.find(' ', at), text.size());
      const int left = 100 + 22 * int(at);
      words.push_back({{left + 1, top, left + 22 * int(end - at) - 1, top + 18},
                       text.substr(at, end - at), line});
      at = end;
    }
    ++line;
  }
};

Texts found(const Page& page, const std::vector<Box>& panes = {},
            const std::vector<Box>& fields = {}) {
  std::vector<bool> free(page.words.size(), true);
  Texts texts;
  for (const FoundTable& table : borderlessTables(page.words, free, panes, fields)) {
    for (const auto& row : table.cells) {
      texts.emplace_back();
      for (const auto& cell : row) texts.back().push_back(wordsText(cell, page.words));
    }
    texts.push_back({"--"});
  }
  return texts;
}

TEST(BorderlessTables, ColumnsFromAlignedGapsEndWhereALineCrossesThem) {
  Page page;
  page.put({{100, "The stock was counted in every town of the region last week"}});
  page.put({{100, "Town"}, {400, "Stock"}, {600, "Sold"}});
  page.put({{100, "Oslo"}, {400, "120"}, {600, "80"}});
  page.put({{100, "Bergen"}, {400, "95"}, {600, "101"}});
  page.put({{100, "Alta"}, {400, "14"}, {600, "9"}});
  page.put({{100, "All of the figures were checked twice before they were sent"}});
  EXPECT_EQ(found(page), (Texts{{"Town", "Stock", "Sold"},
                                {"Oslo", "120", "80"},
                                {"Bergen", "95", "101"},
                                {"Alta", "14", "9"},
                                {"--"}}));
}

TEST(BorderlessTables, AFormsLabelsAndTheLinesToWriteOnAreNoTable) {
  // A pass request: labels, each followed by a line to fill in, up to the
  // next label on its row. The lines were wiped before the reading, and
  // the labels line up as columns would.
  Page page;
  page.put({{100, "Pass kind"}, {400, "daily"}, {700, "weekly"}});
  page.put({{100, "Valid from"}, {400, "to"}, {700, "2024"}});
  page.put({{100, "Car plate"}, {400, "make"}, {700, "year"}});
  page.put({{100, "Head of unit"}, {400, "signed"}, {700, "date"}});
  const Texts table = {{"Pass kind", "daily", "weekly"},
                       {"Valid from", "to", "2024"},
                       {"Car plate", "make", "year"},
                       {"Head of unit", "signed", "date"},
                       {"--"}};
  ASSERT_EQ(found(page), table);
  // Under the last three rows, from each label's end on, at its foot.
  std::vector<Box> fields;
  const int firstEnds[] = {214, 202, 232}, secondEnds[] = {424, 448, 472};
  for (int row = 1; row <= 3; ++row) {
    const int foot = 100 + 30 * row + 20;
    fields.push_back({firstEnds[row - 1] + 10, foot - 1, 390, foot + 1});
    fields.push_back({secondEnds[row - 1] + 10, foot - 1, 690, foot + 1});
  }
  EXPECT_EQ(found(page, {}, fields), Texts{});
  // A table's rule under its header row starts under its first column.
  EXPECT_EQ(found(page, {}, {{90, 139, 800, 141}}), table);
}

TEST(BorderlessTables, NoneRunsAcrossAScreensPaneDivider) {
  // A mail window: the folder list, its counts, and beside it, past the
  // divider, the message list with its times. The divider starts below the
  // first rows, where a highlighted row broke it.
  Page page;
  page.put({{100, "Write"}, {400, "Inbox"}});
  page.put({{400, "Irina Sokolova"}, {700, "10:42"}});
  page.put({{100, "Inbox 12"}, {400, "Invoice for March"}});
  page.put({{100, "Starred"}, {400, "Please find the invoice"}});
  page.put({{100, "Snoozed"}, {400, "Accounts"}, {700, "09:15"}});
  page.put({{100, "Drafts 2"}, {400, "Payment is due"}});
  EXPECT_FALSE(found(page).empty());
  EXPECT_TRUE(found(page, {{380, 160, 382, 900}}).empty());
  // A divider beside the table, not through it, leaves it be; so do lines
  // between all its columns, a spreadsheet's grid.
  EXPECT_FALSE(found(page, {{60, 100, 62, 900}}).empty());
  EXPECT_FALSE(found(page, {{380, 100, 382, 900}, {680, 100, 682, 900}}).empty());
}

TEST(BorderlessTables, ATableInAPaneBetweenTwoListsKeepsItsHead) {
  // A dashboard: a side bar's items, the table, and an activity list, each
  // at a pitch of its own, dividers running down between them. Rows of the
  // side bar alone and of the list alone fell between the table's head and
  // first rows and broke its run of rows off.
  Page page;
  const char* rows[][4] = {{"Run", "Branch", "Status", "Started"},
                           {"#4821", "main", "passed", "2 min ago"},
                           {"#4820", "fix/rounding", "failed", "18 min ago"},
                           {"#4819", "main", "running", "21 min ago"},
                           {"#4818", "feat/export", "passed", "1 hour ago"},
                           {"#4817", "main", "passed", "9 hours ago"}};
  const char* items[] = {"Projects", "billing", "storefront", "sync", "loader"};
  const char* activity[] = {"Dana ran the unit tests", "Staging was locked", "The cache was purged",
                            "A secret was rotated", "The runner pool scaled"};
  for (int r = 0; r < 6; ++r) {
    const int top = 130 + 70 * r;
    page.putAt(top, {{400, rows[r][0]}, {560, rows[r][1]}, {800, rows[r][2]}, {1000, rows[r][3]}});
    if (r == 5) break;
    page.putAt(top + 24, {{100, items[r]}});
    page.putAt(top + 47, {{1520, activity[r]}});
  }
  const std::vector<Box> dividers = {{380, 80, 382, 600}, {1500, 80, 1502, 600}};
  Texts want;
  for (const auto& row : rows) want.push_back({row[0], row[1], row[2], row[3]});
  want.push_back({"--"});
  EXPECT_EQ(found(page, dividers), want);
}

TEST(BorderlessTables, ASideBarBesideAFormsFieldsIsNoTableWhereNoLineIsDrawn) {
  // A settings page: the side bar's items every 34 pixels, the form's
  // labels and values every 39 beside it, a white gutter between; where
  // they stand level, they lined up as a table's rows of three columns.
  Page page;
  const char* items[] = {"Профиль", "Уведомления", "Безопасность", "Тариф", "Интеграции",
                         "Удалить"};
  for (int k = 0; k < 6; ++k) page.putAt(88 + 34 * k, {{100, items[k]}});
  page.putAt(87, {{500, "Профиль"}});
  page.putAt(133, {{500, "Личные данные"}});
  const char* fields[][2] = {{"Имя", "Никита Сорокин"},
                             {"Должность", "Руководитель проектов"},
                             {"Почта", "n.sorokin@oblako.ru"},
                             {"Телефон", "+7 921 408-17-63"},
                             {"Пояс", "(UTC+03:00) Москва"}};
  for (int r = 0; r < 5; ++r) page.putAt(179 + 39 * r, {{500, fields[r][0]}, {900, fields[r][1]}});
  page.putAt(411, {{500, "Уведомления по почте"}});
  page.putAt(438, {{500, "Новые задачи"}});
  page.putAt(483, {{500, "Комментарии"}});
  EXPECT_EQ(found(page), Texts{});
}

TEST(BorderlessTables, TheMessageListBesideTheFoldersIsATableOfItsOwn) {
  // The folders and their counts line up with the messages' columns; the
  // divider, broken where the selected message crosses it, parts them.
  Page page;
  page.put({{100, "Inbox"}, {160, "12"}, {400, "From"}, {600, "Subject"}, {800, "Date"}});
  page.put({{100, "Drafts"}, {160, "2"}, {400, "Irina"}, {600, "Review"}, {800, "11:42"}});
  page.put({{100, "Sent"}, {400, "Mark"}, {600, "Invoice"}, {800, "10:05"}});
  page.put({{100, "Spam"}, {160, "5"}, {400, "GitLab"}, {600, "Digest"}, {800, "08:00"}});
  page.put({{100, "Trash"}, {400, "Oleg"}, {600, "Photos"}, {800, "09.03"}});
  const std::vector<Box> divider = {{380, 90, 382, 125}, {380, 150, 382, 900}};
  EXPECT_EQ(found(page, divider), (Texts{{"From", "Subject", "Date"},
                                         {"Irina", "Review", "11:42"},
                                         {"Mark", "Invoice", "10:05"},
                                         {"GitLab", "Digest", "08:00"},
                                         {"Oleg", "Photos", "09.03"},
                                         {"--"}}));
}

TEST(BorderlessTables, AMessageListIsOneTableWhereTheEngineRanALineAcrossThePanes) {
  // Messages a row every 50 pixels beside the folders, a group's gap in
  // these beside the sixth; the engine ran that message's line across the
  // divider into a folder's icon two rows up, so that the rows mixing both
  // panes leave a hole where the message stood. Past the divider the
  // messages are one table still.
  Page page;
  const char* folders[] = {"Inbox", "Drafts", "Sent", "Archive", "Spam", nullptr, "Outbox",
                           "Local"};
  const char* messages[][3] = {
      {"Subject", "From", "Date"},      {"Review", "Irina", "11:42"},
      {"Invoice", "Mark", "10:05"},     {"Order", "TechnoDom", "09:31"},
      {"Digest", "GitLab", "08:00"},    {"Meeting", "Dmitry", "18:22"},
      {"Receipt", "Gosuslugi", "12:10"}, {"Photos", "Oleg", "09.03"}};
  for (int k = 0; k < 8; ++k) {
    const int top = 100 + 50 * k;
    if (folders[k]) page.putAt(top, {{100, folders[k]}});
    page.putAt(top, {{400, messages[k][0]}, {700, messages[k][1]}, {900, messages[k][2]}});
  }
  const int sixth = page.words[4 * 5].line;  // "Meeting"'s
  page.words.push_back({{40, 200, 60, 300}, "000", sixth, 30});
  const std::vector<Box> divider = {{380, 90, 382, 520}};
  const Texts tables = found(page, divider);
  ASSERT_EQ(std::count(tables.begin(), tables.end(), std::vector<std::string>{"--"}), 1)
      << ::testing::PrintToString(tables);
  EXPECT_EQ(tables.size(), 9u);
}

TEST(BorderlessTables, ASideBarBesideAListIsNoPartOfItsTable) {
  // A bank's window: its menu down the left, a line every 46 pixels, and
  // beside it the payments with their sums, one every 54; a few of their
  // lines meet on a row by chance. Without the menu the payments are a
  // table; with it they still are, and the menu is none of it.
  const char* menu[] = {"Home", "Payments", "Transfers", "History", "Deposits", "Loans",
                        "Settings"};
  const char* payments[][2] = {{"Grocer", "-1 256,90"},  {"Taxi", "-486,00"},
                               {"Transfer", "+12 500,00"}, {"Salary", "+85 000,00"},
                               {"Power", "-3 418,26"},    {"Pharmacy", "-742,50"}};
  auto pane = [&](Page& page) {
    for (int k = 0; k < 6; ++k)
      page.putAt(100 + 54 * k, {{300, payments[k][0]}, {700, payments[k][1]}});
  };
  Page alone;
  pane(alone);
  const Texts table = found(alone);
  ASSERT_EQ(table.size(), 7u);
  Page window;
  pane(window);
  for (int k = 0; k < 7; ++k) window.putAt(100 + 46 * k, {{20, menu[k]}});
  EXPECT_EQ(found(window), table);
  // A table whose first column is set apart from the rest, every row
  // filled on both sides, stays whole.
  Page whole;
  for (int k = 0; k < 6; ++k)
    whole.putAt(100 + 54 * k, {{20, menu[k]}, {300, payments[k][0]}, {700, payments[k][1]}});
  ASSERT_FALSE(found(whole).empty());
  EXPECT_EQ(found(whole).front().size(), 3u);
  // Nor do a statement's group headings and their sums, each on a row of
  // its own, the other side empty there.
  Page statement;
  statement.put({{100, "Assets"}});
  statement.put({{100, "Cash"}, {400, "100"}, {600, "200"}});
  statement.put({{100, "Receivables"}, {400, "50"}, {600, "60"}});
  statement.put({{400, "150"}, {600, "260"}});
  statement.put({{100, "Liabilities"}});
  statement.put({{100, "Loans"}, {400, "30"}, {600, "40"}});
  statement.put({{100, "Leases"}, {400, "20"}, {600, "10"}});
  statement.put({{400, "50"}, {600, "50"}});
  const Texts groups = found(statement);
  ASSERT_EQ(groups.size(), 9u);
  EXPECT_EQ(groups[4], (std::vector<std::string>{"Liabilities", "", ""}));
}

TEST(BorderlessTables, ASideBarBesideNumberedRowsIsNoPartOfTheirTable) {
  // A player's window: its playlists down the left, one every 56 or so,
  // the track playing at the foot, and beside them an album's title and
  // its tracks, numbered, one every 66. The gutter and the gap after the
  // tracks' numbers both stand clear of words down the page, too close
  // together to part wide panes; the gutter, which more rows stand on one
  // side of, still parts the tables.
  const char* lists[] = {"Your Library",        "Liked Songs",     "Discover Weekly",
                         "Late Night Jazz",     "Running Mix 170 BPM", "Lo-fi for Focus",
                         "Road Trip 2023",      "Podcasts"};
  const char* tracks[][3] = {{"Low Tide Radio", "2,418,903", "4:12"},
                             {"Paper Satellites", "1,902,377", "3:48"},
                             {"Copper Wire Heart", "5,066,120", "4:31"},
                             {"Ninety Miles of Snow", "884,215", "5:02"},
                             {"Lighthouse Keeper", "1,275,640", "3:27"},
                             {"Static in the Pines", "693,008", "4:55"},
                             {"Slow Trains", "540,772", "3:59"}};
  auto album = [&](Page& page) {
    page.putAt(187, {{863, "Album"}});
    page.putAt(235, {{869, "Northern Static"}});
    page.putAt(313, {{863, "The Glass Harbour 2024"}});
    page.putAt(403, {{611, "Title"}, {2281, "Plays"}, {2421, "Time"}});
    for (int k = 0; k < 7; ++k)
      page.putAt(479 + 66 * k, {{540, std::to_string(k + 1)}, {613, tracks[k][0]},
                                {2215, tracks[k][1]}, {2423, tracks[k][2]}});
  };
  Page alone;
  album(alone);
  const Texts table = found(alone);
  ASSERT_EQ(table.size(), 9u) << ::testing::PrintToString(table);
  Page window;
  album(window);
  const int listTops[] = {55, 119, 175, 227, 288, 343, 399, 455};
  for (int k = 0; k < 8; ++k) window.putAt(listTops[k], {{34, lists[k]}});
  window.putAt(1415, {{37, "Copper Wire Heart"}, {2423, "4:31"}});
  window.putAt(1449, {{35, "The Glass Harbour"}});
  EXPECT_EQ(found(window), table);
}

TEST(BorderlessTables, ThePagesOtherColumnIsNoPartOfATableInOne) {
  // A leaflet in two columns, its lines at their own heights above the
  // specifications at the foot of the right one, where the left column's
  // last lines share their rows.
  const char* left[] = {"Check that the mains voltage", "matches the label before", "the first use of the kettle.",
                        "Never switch it on empty", "while the water boils.", "Before first use",
                        "boil water twice", "and pour it out."};
  const char* right[] = {"Descale the kettle once a month", "with water and citric acid, then",
                         "rinse it well with clean water."};
  const char* specs[][2] = {{"Power", "2200 W"}, {"Volume", "1.7 l"}, {"Voltage", "230 V"},
                            {"Cord", "0.75 m"}, {"Weight", "1.1 kg"}};
  const Texts table{{"Power", "2200 W"}, {"Volume", "1.7 l"}, {"Voltage", "230 V"},
                    {"Cord", "0.75 m"}, {"Weight", "1.1 kg"}, {"--"}};
  Page leaflet;
  for (int k = 0; k < 3; ++k) {
    leaflet.putAt(100 + 60 * k, {{100, left[k]}});
    leaflet.putAt(130 + 60 * k, {{700, right[k]}});
  }
  for (int k = 0; k < 5; ++k)
    leaflet.putAt(300 + 30 * k, {{100, left[3 + k]}, {700, specs[k][0]}, {1000, specs[k][1]}});
  EXPECT_EQ(found(leaflet), table);
  // The same in a window's pane, its side bar's items on the table's rows:
  // looked for right of the pane's divider, the table is judged among the
  // lines of the whole page still.
  Page window;
  for (int k = 0; k < 3; ++k) {
    window.putAt(100 + 60 * k, {{400, left[k]}});
    window.putAt(130 + 60 * k, {{1000, right[k]}});
  }
  const char* menu[] = {"Home", "Kettles", "Toasters", "Service", "Contacts"};
  for (int k = 0; k < 5; ++k)
    window.putAt(300 + 30 * k,
                 {{20, menu[k]}, {400, left[3 + k]}, {1000, specs[k][0]}, {1300, specs[k][1]}});
  const Box divider{300, 0, 302, 600};
  EXPECT_EQ(found(window, {divider}), table);
  // Its heading on the row of a left line, the lines above it alternating
  // between the columns: a header's one line of one piece joins the table,
  // not the lines above that.
  const char* longer[] = {"Check that the mains voltage matches", "the label before the first use.",
                          "Never switch the kettle on empty and", "never fill it above the MAX mark.",
                          "Keep children away from the kettle",
                          "while the water boils, and a minute after.", "Before the first use",
                          "boil water twice and pour it out.", "Take off all the stickers.",
                          "Keep this leaflet at hand."};
  Page headed;
  for (int k = 0; k < 3; ++k) headed.putAt(123 + 46 * k, {{700, right[k]}});
  for (int k = 0; k < 10; ++k) {
    std::vector<std::pair<int, std::string>> line = {{20, longer[k]}};
    if (k == 4) line.push_back({700, "Technical data"});
    if (k >= 5) {
      line.push_back({700, specs[k - 5][0]});
      line.push_back({1000, specs[k - 5][1]});
    }
    headed.putAt(100 + 46 * k, line);
  }
  Texts withHeading = table;
  withHeading.insert(withHeading.begin(), {"Technical data", ""});
  EXPECT_EQ(found(headed), withHeading);
  // A statement's totals under it, labels across its columns and figures
  // under its sums: no page's column, and the sums stay in the table.
  Page statement;
  statement.put({{100, "Date"}, {300, "Description"}, {700, "Category"}, {1000, "Sum"}});
  statement.put({{100, "01.05"}, {300, "Grocer 1182"}, {700, "Food"}, {1000, "-1 284,50"}});
  statement.put({{100, "03.05"}, {300, "Transfer from A. Petrov"}, {700, "Transfers"}, {1000, "+5 000,00"}});
  statement.put({{100, "05.05"}, {300, "City metro"}, {700, "Transport"}, {1000, "-1 950,00"}});
  statement.put({{100, "12.05"}, {300, "Salary"}, {700, "Income"}, {1000, "+78 500,00"}});
  statement.line += 2;
  statement.put({{300, "Total income over the whole period:"}, {1000, "+84 243,18"}});
  statement.put({{300, "Total spent over the whole period:"}, {1000, "-62 018,44"}});
  statement.put({{300, "The balance at the end of the period:"}, {1000, "84 643,09"}});
  const Texts sums = found(statement);
  ASSERT_FALSE(sums.empty());
  EXPECT_EQ(sums.front(), (std::vector<std::string>{"Date", "Description", "Category", "Sum"}));
  // A table further down with the same columns keeps to them: no gutter.
  Page stacked;
  for (int k = 0; k < 3; ++k)
    stacked.putAt(100 + 30 * k, {{100, left[5 + k]}, {700, specs[k][0]}, {1000, specs[k][1]}});
  for (int k = 0; k < 5; ++k)
    stacked.putAt(300 + 30 * k, {{100, left[3 + k]}, {700, specs[k][0]}, {1000, specs[k][1]}});
  const Texts both = found(stacked);
  ASSERT_FALSE(both.empty());
  EXPECT_EQ(both.front().size(), 3u);
}

TEST(BorderlessTables, SignsLeadingNumbersJoinTheColumnAfterThem) {
  // An order list sets its "№" apart from the numbers to line them up.
  Page orders;
  orders.put({{180, "Order"}, {400, "Date"}, {600, "Sum"}});
  orders.put({{100, "№"}, {180, "5120-884"}, {400, "09.06"}, {600, "6 490"}});
  orders.put({{100, "№"}, {180, "5118-207"}, {400, "02.06"}, {600, "5 970"}});
  orders.put({{100, "№"}, {180, "5111-930"}, {400, "27.05"}, {600, "2 316"}});
  EXPECT_EQ(found(orders), (Texts{{"Order", "Date", "Sum"},
                                  {"№ 5120-884", "09.06", "6 490"},
                                  {"№ 5118-207", "02.06", "5 970"},
                                  {"№ 5111-930", "27.05", "2 316"},
                                  {"--"}}));
}

TEST(BorderlessTables, RunningTextOnTheLeftIsNoColumnAndAMailListsSubjectsAre) {
  // Wrapped lines run to the column's far side; one-line entries end where
  // each does. Above the mail list, its window's search box stands further
  // off than its rows do from each other.
  Page prose;
  prose.put({{100, "The stock was counted in every town of the"}, {800, "Town"}, {1000, "Stock"}});
  prose.put({{100, "region last week and the figures were sent"}, {800, "Oslo"}, {1000, "120"}});
  prose.put({{100, "to the office before the end of the month"}, {800, "Bergen"}, {1000, "95"}});
  prose.put({{100, "so that the books could be closed in time"}, {800, "Alta"}, {1000, "14"}});
  EXPECT_EQ(found(prose), (Texts{{"Town", "Stock"},
                                 {"Oslo", "120"},
                                 {"Bergen", "95"},
                                 {"Alta", "14"},
                                 {"--"}}));
  Page mail;
  mail.putAt(85, {{300, "Search mail"}});  // the rows from 130 on
  mail.put({{100, "Subject"}, {700, "From"}, {900, "Date"}});
  mail.put({{100, "Review of the paper: notes and questions"}, {700, "Irina"}, {900, "11:42"}});
  mail.put({{100, "Re: Invoice 0311 (payment reminder)"}, {700, "Mark"}, {900, "10:05"}});
  mail.put({{100, "Your order has been passed on"}, {700, "TechnoDom"}, {900, "09:31"}});
  mail.put({{100, "Weekly digest: 14 new issues in the project"}, {700, "GitLab"}, {900, "08:00"}});
  mail.put({{100, "Photos from the party"}, {700, "Oleg"}, {900, "09.03"}});
  const Texts table = found(mail);
  ASSERT_EQ(table.size(), 7u);
  EXPECT_EQ(table[0], (std::vector<std::string>{"Subject", "From", "Date"}));
  EXPECT_EQ(table[4], (std::vector<std::string>{"Weekly digest: 14 new issues in the project",
                                                "GitLab", "08:00"}));
}

TEST(BorderlessTables, AMailListsMarksMakeItNoListNorAColumn) {
  // Dots before the unread messages, a star read as letters before one:
  // most rows are messages unmarked, so no bulleted list; the marks stand
  // in no column of their own.
  Page page;
  page.put({{170, "Subject"}, {600, "From"}, {800, "Date"}});
  page.put({{100, "wre"}, {170, "Review of the paper"}, {600, "Irina"}, {800, "11:42"}});
  page.put({{100, "•"}, {170, "Invoice for March"}, {600, "Mark"}, {800, "10:05"}});
  page.put({{100, "•"}, {170, "Your order"}, {600, "TechnoDom"}, {800, "09:31"}});
  page.put({{170, "Weekly digest"}, {600, "GitLab"}, {800, "08:00"}});
  page.put({{170, "Meeting on Friday"}, {600, "Dmitry"}, {800, "18:22"}});
  page.put({{170, "Photos"}, {600, "Oleg"}, {800, "09.03"}});
  EXPECT_EQ(found(page), (Texts{{"Subject", "From", "Date"},
                                {"wre Review of the paper", "Irina", "11:42"},
                                {"• Invoice for March", "Mark", "10:05"},
                                {"• Your order", "TechnoDom", "09:31"},
                                {"Weekly digest", "GitLab", "08:00"},
                                {"Meeting on Friday", "Dmitry", "18:22"},
                                {"Photos", "Oleg", "09.03"},
                                {"--"}}));
}

TEST(BorderlessTables, IconsReadAsLettersMakeNoColumn) {
  // A shop's list: an icon before each item, read as a short word the
  // engine is unsure of, or a code it is sure of.
  for (const float confidence : {20.0f, 90.0f}) {
    Page page;
    const char* marks[] = {"nd", "ця", "я", "na)"};
    const char* items[] = {"Headphones", "Phone case", "Watch strap", "Tomato seeds"};
    const char* counts[] = {"1", "2", "1", "5"};
    const char* prices[] = {"49.90", "9.50", "12.00", "3.20"};
    for (int k = 0; k < 4; ++k) {
      page.put({{100, marks[k]}, {200, items[k]}, {500, counts[k]}, {600, prices[k]}});
      page.words[page.words.size() - (k == 0 ? 4 : 5)].confidence = confidence;
    }
    const Texts table = found(page);
    ASSERT_EQ(table.size(), 5u) << confidence;
    EXPECT_EQ(table[0].size(), confidence < 50 ? 3u : 4u) << confidence;
    EXPECT_EQ(table[0].front(), confidence < 50 ? "Headphones" : "nd") << confidence;
  }
}

TEST(BorderlessTables, AToolbarsIconsReadAsLettersMakeNoRowsOfData) {
  // An editor's ribbon: rows of icons the engine read as letters it is
  // unsure of, between its rows of labels. Read as sure as its labels, the
  // same rows would be a table.
  for (const float confidence : {30.0f, 90.0f}) {
    Page page;
    page.put({{100, "ыы issu"}, {400, "sd"}, {700, "ide"}});
    for (PageWord& word : page.words) word.confidence = confidence;
    page.put({{100, "Times New Roman"}, {400, "Normal"}, {700, "Heading 1"}});
    const std::size_t sure = page.words.size();
    page.put({{100, "EH"}, {400, "ЕЕЕ"}, {700, "Ее"}});
    for (std::size_t i = sure; i < page.words.size(); ++i) page.words[i].confidence = confidence;
    page.put({{100, "Clipboard"}, {400, "Paragraph"}, {700, "Styles"}});
    EXPECT_EQ(found(page).empty(), confidence < 50) << confidence;
  }
}

TEST(BorderlessTables, WrappedNameJoinsItsRow) {
  Page page;
  page.put({{100, "Symptom"}, {400, "Often"}, {600, "Never"}});
  page.put({{100, "Headache"}, {400, "239"}, {600, "128"}});
  page.put({{100, "Neck and shoulder"}, {400, "146"}, {600, "241"}});
  page.put({{100, "pain"}});
  page.put({{100, "Feeling low"}, {400, "221"}, {600, "131"}});
  EXPECT_EQ(found(page), (Texts{{"Symptom", "Often", "Never"},
                                {"Headache", "239", "128"},
                                {"Neck and shoulder pain", "146", "241"},
                                {"Feeling low", "221", "131"},
                                {"--"}}));
}

TEST(BorderlessTables, HeaderOverGroupsOfColumnsJoinsTheTableAndCaptionDoesNot) {
  Page page;
  page.put({{100, "Table 4 Sales by year and region"}});
  page.put({{330, "2007"}, {630, "2008"}});
  page.put({{100, "Region"}, {300, "N"}, {420, "Share"}, {600, "N"}, {720, "Share"}});
  page.put({{100, "North"}, {300, "12"}, {420, "40"}, {600, "15"}, {720, "42"}});
  page.put({{100, "South"}, {300, "18"}, {420, "60"}, {600, "21"}, {720, "58"}});
  page.put({{100, "West"}, {300, "9"}, {420, "31"}, {600, "11"}, {720, "33"}});
  EXPECT_EQ(found(page), (Texts{{"", "2007", "", "2008", ""},
                                {"Region", "N", "Share", "N", "Share"},
                                {"North", "12", "40", "15", "42"},
                                {"South", "18", "60", "21", "58"},
                                {"West", "9", "31", "11", "33"},
                                {"--"}}));
}

// Names and prices under a caption, a price missing here and there, a
// name after it starting with a figure: a table still, where a till slip's
// names on lines of their own, followed by count times price, are none.
TEST(BorderlessTables, GroupHeadingsAcrossColumnsStandInTheFirst) {
  // A price list's groups are headed by lines across its code and name
  // columns, more of them than a caption or two: the columns still part,
  // and each heading stands where a merged cell does.
  Page prices;
  prices.put({{100, "Code"}, {220, "Service"}, {700, "Unit"}, {900, "Price"}});
  prices.put({{100, "Consultations and diagnostics"}});
  prices.put({{100, "01.01"}, {220, "First visit"}, {700, "visit"}, {900, "1 200"}});
  prices.put({{100, "01.02"}, {220, "Second visit"}, {700, "visit"}, {900, "800"}});
  prices.put({{100, "Treatment of caries"}});
  prices.put({{100, "02.01"}, {220, "Anaesthesia"}, {700, "unit"}, {900, "600"}});
  prices.put({{100, "02.04"}, {220, "Light-cured filling"}, {700, "unit"}, {900, "4 300"}});
  prices.put({{100, "Surgery"}});
  prices.put({{100, "04.01"}, {220, "Simple extraction"}, {700, "tooth"}, {900, "2 500"}});
  EXPECT_EQ(found(prices), (Texts{{"Code", "Service", "Unit", "Price"},
                                  {"Consultations and diagnostics", "", "", ""},
                                  {"01.01", "First visit", "visit", "1 200"},
                                  {"01.02", "Second visit", "visit", "800"},
                                  {"Treatment of caries", "", "", ""},
                                  {"02.01", "Anaesthesia", "unit", "600"},
                                  {"02.04", "Light-cured filling", "unit", "4 300"},
                                  {"Surgery", "", "", ""},
                                  {"04.01", "Simple extraction", "tooth", "2 500"},
                                  {"--"}}));
}

TEST(BorderlessTables, AHeadedColumnOfDescriptionsEndsATable) {
  // A reference's parameters: names, types and flags, each described in a
  // phrase in a last column headed like the others.
  const std::vector<std::vector<std::pair<int, std::string>>> rows = {
      {{100, "Name"}, {400, "Type"}, {600, "Required"}, {800, "Description"}},
      {{100, "recipient"}, {400, "string"}, {600, "yes"}, {800, "Phone number or email address"}},
      {{100, "channel"}, {400, "enum"}, {600, "yes"}, {800, "sms, email or push"}},
      {{100, "send_at"}, {400, "datetime"}, {600, "no"}, {800, "Delayed sending, ISO 8601 with time zone"}},
      {{100, "callback"}, {400, "string"}, {600, "no"}, {800, "Address for delivery status reports"}}};
  Page params;
  for (std::size_t k = 0; k < rows.size(); ++k) params.putAt(100 + 40 * int(k), rows[k]);
  const Texts table = found(params);
  ASSERT_EQ(table.size(), 6u);
  EXPECT_EQ(table[0], (std::vector<std::string>{"Name", "Type", "Required", "Description"}));
  EXPECT_EQ(table[3], (std::vector<std::string>{"send_at", "datetime", "no",
                                                "Delayed sending, ISO 8601 with time zone"}));
}

TEST(BorderlessTables, APriceMissingHereAndThereKeepsATable) {
  Page page;
  page.put({{100, "Drinks"}});
  page.put({{100, "Tea"}, {700, "150"}});
  page.put({{100, "Cocoa"}});
  page.put({{100, "7 Up"}, {700, "130"}});
  page.put({{100, "Coffee"}, {700, "190"}});
  page.put({{100, "Lemonade"}});
  page.put({{100, "2 Kvass"}, {700, "120"}});
  page.put({{100, "Juice"}, {700, "210"}});
  EXPECT_EQ(found(page), (Texts{{"Drinks", ""},
                                {"Tea", "150"},
                                {"Cocoa", ""},
                                {"7 Up", "130"},
                                {"Coffee", "190"},
                                {"Lemonade", ""},
                                {"2 Kvass", "120"},
                                {"Juice", "210"},
                                {"--"}}));
}

TEST(BorderlessTables, SizesAreNoCountsTimesPrices) {
  // "3 x 2,5" is a cable's cores and section, no count times a price: a
  // price list of such cables is a table.
  Page page;
  page.put({{100, "Кабель ВВГ"}, {500, "3 x 1,5"}, {800, "41.20"}});
  page.put({{100, "Кабель ВВГ"}, {500, "3 x 2,5"}, {800, "94.60"}});
  page.put({{100, "Кабель NYM"}, {500, "3 x 4"}, {800, "131.00"}});
  page.put({{100, "Провод ПВС"}, {500, "2 x 0,75"}, {800, "27.90"}});
  EXPECT_EQ(found(page), (Texts{{"Кабель ВВГ", "3 x 1,5", "41.20"},
                                {"Кабель ВВГ", "3 x 2,5", "94.60"},
                                {"Кабель NYM", "3 x 4", "131.00"},
                                {"Провод ПВС", "2 x 0,75", "27.90"},
                                {"--"}}));
}

TEST(BorderlessTables, TextThatIsNoTable) {
  struct Case {
    const char* name;
    std::vector<std::vector<std::pair<int, std::string>>> lines;
  };
  const Case cases[] = {
      {"two-column article",
       {{{100, "Shipping grew through the year in the north"}, {800, "The south told a different story that year"}},
        {{100, "helped by a mild winter and a new port"}, {800, "when two large customers moved their orders"}},
        {{100, "at the mouth of the river while costs stayed"}, {800, "inland and the routes recovered only late"}},
        {{100, "close to the plan that was agreed in spring"}, {800, "in the year when a new contract came in"}}}},
      {"three narrow newspaper columns",
       {{{100, "The council voted"}, {520, "The plan was first"}, {940, "People living nearby"}},
        {{100, "on Tuesday for"}, {520, "put forward by"}, {940, "have signed a"}},
        {{100, "the new park by"}, {520, "residents who say"}, {940, "letter asking that"}},
        {{100, "the old river port"}, {520, "it will bring"}, {940, "the old cranes be"}},
        {{100, "and work begins"}, {520, "families back to"}, {940, "kept as a reminder"}},
        {{100, "in the spring"}, {520, "the waterfront"}, {940, "of the port"}}}},
      {"numbered list",
       {{{100, "1."}, {180, "Check the stock in every town and write it down"}},
        {{100, "2."}, {180, "Compare the counts with the figures of the books"}},
        {{100, "3."}, {180, "Send the signed report to the office in Oslo"}},
        {{100, "4."}, {180, "Keep a copy of the report for the next year"}}}},
      {"bulleted list whose items end in figures",
       {{{100, "•"}, {160, "Outlook"}, {400, "1"}},
        {{100, "•"}, {160, "Outlook"}, {400, "2"}},
        {{100, "•"}, {160, "Outlook"}, {400, "3"}},
        {{100, "•"}, {160, "Outlook"}, {400, "4"}}}},
      {"bulleted list whose items wrap",
       {{{100, "•"}, {160, "Outlook"}, {400, "1"}},
        {{160, "for the north"}},
        {{100, "•"}, {160, "Outlook"}, {400, "2"}},
        {{160, "for the south"}},
        {{100, "•"}, {160, "Outlook"}, {400, "3"}},
        {{160, "for the west"}}}},
      {"label and value form",
       {{{100, "Name:"}, {400, "Anna Berg"}},
        {{100, "Town:"}, {400, "Bergen"}},
        {{100, "Born:"}, {400, "12 May 1980"}},
        {{100, "Phone:"}, {400, "555 0192"}}}},
      {"glossary of two word columns",
       {{{100, "barque"}, {400, "sailing ship"}},
        {{100, "hull"}, {400, "body of a ship"}},
        {{100, "keel"}, {400, "ship spine"}},
        {{100, "mast"}, {400, "tall pole"}}}},
      {"receipt totals under two item lines",
       {{{100, "4901234"}, {400, "1X"}, {700, "5.20"}},
        {{100, "2277008"}, {400, "1X"}, {700, "8.90"}},
        {{100, "TAX AMT"}, {700, "RM 13.30"}},
        {{100, "TOTAL"}, {700, "RM 14.10"}},
        {{100, "CASH"}, {700, "RM 20.00"}},
        {{100, "CHANGE"}, {700, "RM 5.90"}}}},
      {"a till slip: names on lines of their own, then count and sum",
       {{{100, "Milk 3.2% 930 ml"}},
        {{130, "2 x 89.90"}, {700, "=179.80"}},
        {{100, "Rye bread"}, {700, "=54.00"}},
        {{100, "Apples, kg"}},
        {{130, "1.245 x 149.90"}, {700, "=186.63"}},
        {{100, "Coffee 250 g"}, {700, "=389.00"}},
        {{100, "Bananas, kg"}},
        {{130, "0.870 x 119.00"}, {700, "=103.53"}},
        {{100, "TOTAL"}, {700, "=1247.86"}},
        {{100, "CASH"}, {700, "=1300.00"}}}},
      {"a till slip's names on lines of their own, a speck beside one read as a letter",
       {{{100, "Перевозка пассажиров и багажа"}},
        {{100, "легковым такси"}},
        {{130, "1 х 684,00"}, {700, "=684,00"}},
        {{100, "Платное ожидание, мин"}, {760, "Е"}},
        {{130, "4 x 9,00"}, {700, "=36,00"}},
        {{100, "ИТОГ"}, {700, "=720,00"}},
        {{100, "БЕЗНАЛИЧНЫМИ"}, {700, "=720,00"}}}},
      {"a British till slip: names, then count at price and the sum",
       {{{100, "Paracetamol 500mg 16 tabs"}},
        {{130, "2 @ 0.89"}, {700, "1.78"}},
        {{100, "Hayfever relief 30 tabs"}},
        {{130, "1@4.49"}, {700, "4.49"}},
        {{100, "SPF50 sun cream 200ml"}},
        {{130, "1 @ 9.75"}, {700, "9.75"}},
        {{100, "SUBTOTAL"}, {700, "16.02"}},
        {{100, "TOTAL TO PAY"}, {700, "16.02"}}}},
      {"a till slip: an item a line, its count times price and sum read as one",
       {{{100, "Flat white"}, {700, "2 X 4.75 9.50"}},
        {{100, "Oat milk"}, {700, "2 X 0.60 1.20"}},
        {{100, "Blueberry scone"}, {700, "1X 3.55 3.55"}},
        {{100, "Subtotal"}, {700, "14.25"}},
        {{100, "Tax 15%"}, {700, "2.14"}},
        {{100, "Tip"}, {700, "3.00"}},
        {{100, "TOTAL"}, {700, "19.39"}}}},
      {"a till slip: an item a line, count times price and sum apart",
       {{{100, "Дюбель 6х40 уп.50"}, {560, "1 x 78.00"}, {800, "78.00"}},
        {{100, "Кабель ВВГ 3х2,5 м"}, {560, "15 x 94.60"}, {800, "1419.00"}},
        {{100, "Валик 250мм"}, {560, "1 x 315.00"}, {800, "315.00"}},
        {{100, "Скотч малярный 48мм"}, {560, "2 x 119.00"}, {800, "238.00"}}}},
      {"a letterhead beside its logo read as signs and letters",
       {{{100, ">"}, {900, "191186, Saint Petersburg,"}},
        {{100, "ae"}, {300, "SeverStroy Project"}, {900, "Moika embankment 42"}},
        {{900, "tel.: +7 812 640-22-15"}},
        {{100, "="}, {300, "SeverStroyProekt JSC"}, {900, "office@ssp.example"}}}},
      {"lines of a window's parts whose gaps line up by chance",
       {{{300, "Search mail"}, {1000, "n.belova@post-mail.ru"}},
        {{100, "Irina Lebedeva"}, {560, "10:42"}},
        {{100, "Meeting moved to Thursday"}, {640, "Meeting moved to"}, {900, "Thursday"}}}},
      {"a mail client's folders, a few with their unread counts",
       {{{100, "Inbox"}, {400, "12"}},
        {{100, "Starred"}},
        {{100, "Snoozed"}},
        {{100, "Sent"}},
        {{100, "Drafts"}, {400, "3"}},
        {{100, "Spam"}, {400, "41"}},
        {{100, "Trash"}},
        {{100, "Work"}, {400, "5"}},
        {{100, "Travel"}}}},
      {"two pairs of lines of a name and a figure, a sentence across between them",
       {{{100, "Oslo"}, {600, "120"}},
        {{100, "Alta"}, {600, "14"}},
        {{100, "All of these figures were checked twice by the office"}},
        {{100, "Bergen"}, {600, "95"}},
        {{100, "Bodo"}, {600, "53"}}}},
      {"court caption with a column of colons",
       {{{100, "EQUAL EMPLOYMENT"}, {700, ":"}},
        {{100, "Plaintiff,"}, {700, ":"}, {900, "CIVIL ACTION NO."}},
        {{100, "v."}, {700, ":"}},
        {{100, "HIRE DYNAMICS, LLC,"}, {700, ":"}, {900, "JURY TRIAL DEMANDED"}},
        {{100, "Defendant."}, {700, ":"}}}},
  };
  for (const Case& c : cases) {
    Page page;
    for (const auto& line : c.lines) page.put(line);
    EXPECT_TRUE(found(page).empty()) << c.name;
  }
}

TEST(BorderlessTables, ATerminalsLinesAreNoTable) {
  // In a fixed width a word space is as wide as a letter, wider than a
  // column gap in print; the listing's padded columns line up with the
  // commands' words around them.
  Page page;
  for (const char* line : {"user@host:~/atlas$ ls -l data/",
                           "total 228",
                           "-rw-r--r-- 1 user user   1290 Mar 12 17:40 settings.json",
                           "-rw-r--r-- 1 user user 204800 Mar 14 10:15 tiles.db",
                           "-rw-r--r-- 1 user user  18432 Mar 14 10:12 regions.csv",
                           "user@host:~/atlas$ python3 build.py --region north",
                           "Loading data... done (2.4 s)",
                           "Building index: 15324 objects"})
    page.putFixedWidth(line);
  EXPECT_TRUE(found(page).empty());
}

TEST(BorderlessTables, AListingsLineNumbersAreNoTable) {
  // Line numbers stand apart from the code like a column, and in a fixed
  // width the long lines' word spaces fall on one column too.
  Page page;
  for (const char* line : {" 1  def load(path):",
                           " 2      with open(path, encoding='utf-8') as fh:",
                           " 3          data = json.load(fh)",
                           " 4      for key in REQUIRED:",
                           " 5          if key not in data:",
                           " 6              raise KeyError(f'no field {key}')",
                           " 7      return data",
                           " 8  ",
                           " 9  class Report:",
                           "10      def total(self):",
                           "11          return sum(r.amount for r in self.rows)"})
    page.putFixedWidth(line);
  EXPECT_TRUE(found(page).empty());
}

TEST(BorderlessTables, LineNumbersOnBlankLinesMakeAListingBesideAFileList) {
  // An editor: its file list, then the code's line numbers, some of them
  // on blank lines, then the code.
  Page editor;
  const std::vector<std::vector<std::string>> lines = {
      {"src", "1", "import csv"},
      {"parser.py", "2", "from decimal import Decimal"},
      {"render.py", "3", ""},
      {"utils.py", "4", "RATE = Decimal(\"0.20\")"},
      {"data", "5", ""},
      {"tests", "6", "def read_rows(path):"},
      {"README.md", "7", "with path.open() as fh:"},
      {"", "8", "return list(fh)"}};
  for (const auto& line : lines) editor.put({{100, line[0]}, {400, line[1]}, {460, line[2]}});
  EXPECT_TRUE(found(editor).empty());
  // An invoice's numbered items: every number has its item.
  Page invoice;
  invoice.put({{100, "No."}, {160, "Item"}, {500, "Qty"}, {600, "Sum"}});
  invoice.put({{100, "1"}, {160, "Printer paper A4"}, {500, "10"}, {600, "42.00"}});
  invoice.put({{100, "2"}, {160, "Toner cartridge"}, {500, "2"}, {600, "118.50"}});
  invoice.put({{100, "3"}, {160, "Stapler"}, {500, "1"}, {600, "9.90"}});
  invoice.put({{100, "4"}, {160, "Folders, blue"}, {500, "25"}, {600, "12.50"}});
  EXPECT_EQ(found(invoice).size(), 6u) << "five rows and the end mark";
}

TEST(BorderlessTables, MisreadLineNumbersStillCountTheCodesLinesOff) {
  // Small grey line numbers as the engine reads them: "lo" for 16, "25" for
  // 23, and the file list's last name run into the first.
  Page listing;
  const std::vector<std::pair<std::string, std::string>> lines = {
      {"README.md 14", "\"\"\"Returns the page's text.\"\"\""},
      {"15", "image = load_image(path)"},
      {"lo", "if max(image.size) > MAX_SIDE:"},
      {"17", "image = downscale(image, MAX_SIDE)"},
      {"18", "angle = estimate_skew(image)"},
      {"19", "if abs(angle) > 0.3:"},
      {"20", "log.debug(\"deskew by %.2f\", angle)"},
      {"21", "image = deskew_page(image, angle)"},
      {"22", "blocks = order_blocks(find_blocks(image))"},
      {"25", "# an empty page: an empty string"},
      {"24", "if not blocks:"}};
  for (const auto& [number, code] : lines) {
    if (number.size() > 3) listing.put({{100, "README.md"}, {300, "14"}, {360, code}});
    else listing.put({{300, number}, {360, code}});
  }
  EXPECT_TRUE(found(listing).empty());
  // A spreadsheet's row numbers run on down its empty rows, with its
  // columns beside them.
  Page sheet;
  sheet.put({{100, "1"}, {160, "Region"}, {400, "Jan"}, {500, "Feb"}, {600, "Mar"}});
  sheet.put({{100, "2"}, {160, "North"}, {400, "412"}, {500, "398"}, {600, "455"}});
  sheet.put({{100, "3"}, {160, "South"}, {400, "298"}, {500, "310"}, {600, "305"}});
  sheet.put({{100, "4"}, {160, "East"}, {400, "154"}, {500, "149"}, {600, "171"}});
  sheet.put({{100, "5"}, {160, "West"}, {400, "187"}, {500, "176"}, {600, "190"}});
  for (const char* number : {"6", "7", "8", "9"}) sheet.put({{100, number}});
  const Texts table = found(sheet);
  ASSERT_FALSE(table.empty());
  EXPECT_EQ(table.front(), (std::vector<std::string>{"1", "Region", "Jan", "Feb", "Mar"}));
}

}  // namespace
}  // namespace folioscan
