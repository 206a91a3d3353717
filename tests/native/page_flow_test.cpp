// The wizard's page flow: walks with and without licence and information, applied to a model of
// the window's visible controls and compared with the controls each page must show.
#include "wizard/page_flow.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "wizard/controls.h"

namespace {

using namespace wizard;

// The window as the page flow leaves it: visible top-level controls, Next's state, the header.
struct WindowModel {
  int8_t page = 1;
  std::set<int> visible = {kWelcomePanel, kSplashPicture, kWebLink, kNext, kCancel};
  bool next_enabled = true;
  int header = 2;  // the header band holds the licence page's texts when it is built

  void Apply(const Transition& t) {
    page = t.page;
    for (const PageChange& c : t.changes) {
      switch (c.change) {
        case Change::kShow: visible.insert(c.target); break;
        case Change::kHide: visible.erase(c.target); break;
        case Change::kEnable: if (c.target == kNext) next_enabled = true; break;
        case Change::kDisable: if (c.target == kNext) next_enabled = false; break;
        case Change::kHeader: header = c.target; break;
      }
    }
  }
};

// What each page shows (the last page in its ready state).
std::set<int> PageControls(int page) {
  switch (page) {
    case 1: return {kWelcomePanel, kSplashPicture, kNext, kCancel, kWebLink};
    case 2: return {kHeaderPanel, kLicencePanel, kBack, kNext, kCancel, kWebLink};
    case 3: return {kHeaderPanel, kSettingsPanel, kBack, kNext, kCancel, kWebLink};
    case 4: return {kHeaderPanel, kInformationPanel, kBack, kNext, kCancel, kWebLink};
    default: return {kLastPanel, kSplashPicture, kBack, kInstall, kCancel, kWebLink};
  }
}

std::string Names(const std::set<int>& ids) {
  std::ostringstream out;
  for (int id : ids) out << id << ' ';
  return out.str();
}

// Moves: N next, B back, Y accept the licence, R refuse it. After every N and B the expected
// page; on page 2 Next is enabled exactly when the licence is accepted.
struct Walk {
  const char* name;
  bool licence, information;
  const char* moves;
  const char* pages;
};

TEST(PageFlow, WalksShowEachPageWithItsControls) {
  const Walk walks[] = {
      {"neither document", false, false, "NNBB", "3531"},
      {"both documents", true, true, "NYNNNBBBBN", "2345432121"},
      {"licence only", true, false, "NYNNBBB", "235321"},
      {"information only", false, true, "NNNBBB", "345431"},
      {"refused licence stays refused across Back", true, true, "NBNYRYBN", "21212"},
  };
  for (const Walk& w : walks) {
    WindowModel window;
    PageConditions on;
    on.licence_present = w.licence;
    on.information_present = w.information;
    const char* expected = w.pages;
    for (const char* move = w.moves; *move; ++move) {
      if (*move == 'Y' || *move == 'R') {
        on.licence_accepted = *move == 'Y';
        window.next_enabled = on.licence_accepted;  // what the two option handlers do
        continue;
      }
      const int8_t from = window.page;
      window.Apply(*move == 'N' ? NextTransition(from, on) : BackTransition(from, on));
      while (*expected == ' ') ++expected;
      ASSERT_TRUE(*expected) << w.name;
      const int page = *expected++ - '0';
      ASSERT_EQ(window.page, page) << w.name << ": " << *move << " from " << int(from);
      EXPECT_EQ(Names(window.visible), Names(PageControls(page))) << w.name << " on page " << page;
      if (page >= 2 && page <= 4) EXPECT_EQ(window.header, page) << w.name << " on page " << page;
      if (page == 2) EXPECT_EQ(window.next_enabled, on.licence_accepted) << w.name;
      if (page != 2) EXPECT_TRUE(window.next_enabled) << w.name << " on page " << page;
    }
  }
}

TEST(PageFlow, BackFromTheLastPageLeavesTheInformationHeaderAsItWas) {
  PageConditions on;
  on.information_present = true;
  const Transition back = BackTransition(5, on);
  EXPECT_EQ(back.page, 4);
  for (const PageChange& c : back.changes) EXPECT_NE(c.change, Change::kHeader);
}

TEST(PageFlow, PagesOutsideTheChainGoToTheEnds) {
  PageConditions on;
  EXPECT_EQ(NextTransition(5, on).page, 5);
  EXPECT_TRUE(NextTransition(5, on).changes.empty());
  EXPECT_EQ(BackTransition(1, on).page, 1);
  EXPECT_TRUE(BackTransition(1, on).changes.empty());
}

}  // namespace
