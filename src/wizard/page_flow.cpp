// Next and Back; see page_flow.h.
#include "wizard/page_flow.h"

#include <initializer_list>

#include "wizard/controls.h"

namespace wizard {
namespace {

// Builds one Transition. The constructor sets the page reached. Each Show, Hide, Enable, Disable
// or Header call appends one PageChange per id, in call order, and the window applies them in that
// same order. Page replaces the page reached when a page is skipped.
class Changes {
 public:
  explicit Changes(int8_t page) { t_.page = page; }
  Changes& Show(std::initializer_list<int> ids) { return Add(Change::kShow, ids); }
  Changes& Hide(std::initializer_list<int> ids) { return Add(Change::kHide, ids); }
  Changes& Enable(int id) { return Add(Change::kEnable, {id}); }
  Changes& Disable(int id) { return Add(Change::kDisable, {id}); }
  Changes& Header(int page) { return Add(Change::kHeader, {page}); }
  Changes& Page(int8_t page) {
    t_.page = page;
    return *this;
  }
  Transition Done() { return t_; }

 private:
  // One entry for each id in the list, all with the same kind of change, so Show({a, b}) gives two
  // kShow entries, a first.
  Changes& Add(Change change, std::initializer_list<int> ids) {
    for (int id : ids) t_.changes.push_back({change, id});
    return *this;
  }
  Transition t_;
};

// The last page in its ready state, coming from the settings or the information page.
Changes& ShowLastPage(Changes& c) { return c.Page(5).Hide({kHeaderPanel}).Show({kLastPanel, kSplashPicture, kInstall}).Hide({kNext}); }

// The welcome page, coming back from the licence or the settings page.
Changes& ShowWelcomePage(Changes& c) { return c.Page(1).Hide({kHeaderPanel}).Show({kWelcomePanel, kSplashPicture}).Hide({kBack}); }

}  // namespace

// The case is picked by page + 1. From page 1 with an empty licence viewer, case 2 hides the
// welcome page, switches to page 3 and shows the settings panel with header 3. Any page + 1
// outside 2 to 5, such as Next from page 5, gives page 5 with no changes.
Transition NextTransition(int8_t page, const PageConditions& on) {
  Changes c(static_cast<int8_t>(page + 1));
  switch (page + 1) {
    case 2:
      c.Hide({kWelcomePanel, kSplashPicture}).Show({kHeaderPanel, kBack});
      if (on.licence_present) {
        c.Show({kLicencePanel});
        // Next follows the current accept option, so a licence page reached again keeps the
        // earlier choice.
        if (on.licence_accepted) c.Enable(kNext);
        else c.Disable(kNext);
        c.Header(2);
      } else {
        c.Page(3).Show({kSettingsPanel}).Header(3);
      }
      break;
    case 3:
      c.Hide({kLicencePanel}).Show({kSettingsPanel}).Header(3);
      break;
    case 4:
      c.Hide({kSettingsPanel});
      if (on.information_present) c.Show({kInformationPanel}).Header(4);
      else ShowLastPage(c);
      break;
    case 5:
      c.Hide({kInformationPanel});
      ShowLastPage(c);
      break;
    default:
      c.Page(5);
  }
  return c.Done();
}

// Mirrors NextTransition by page - 1. Any page - 1 outside 1 to 4, such as Back from page 1, gives
// page 1 with no changes.
Transition BackTransition(int8_t page, const PageConditions& on) {
  Changes c(static_cast<int8_t>(page - 1));
  switch (page - 1) {
    case 1:
      // Next is enabled again because the licence page may have disabled it.
      c.Hide({kHeaderPanel, kLicencePanel}).Show({kWelcomePanel, kSplashPicture}).Hide({kBack}).Enable(kNext);
      break;
    case 2:
      c.Hide({kSettingsPanel});
      if (on.licence_present) c.Show({kLicencePanel}).Header(2);
      else ShowWelcomePage(c);
      break;
    case 3:
      c.Hide({kInformationPanel}).Show({kSettingsPanel}).Header(3);
      break;
    case 4:
      // Case 4 is Back from the last page. It undoes ShowLastPage and brings back Next and the
      // header band. It falls through to settings, page 3, when there is no information page.
      c.Hide({kLastPanel, kSplashPicture, kInstall}).Show({kNext, kCancel, kHeaderPanel});
      if (on.information_present) c.Show({kInformationPanel});
      else c.Page(3).Show({kSettingsPanel}).Header(3);
      break;
    default:
      c.Page(1);
  }
  return c.Done();
}

}  // namespace wizard
