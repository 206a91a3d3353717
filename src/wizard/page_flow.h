// The wizard's pages: what Next and Back change in the window, by the page reached and by
// whether the licence and the information viewers hold text. Portable; the window applies it.
#pragma once
#include <cstdint>
#include <vector>

namespace wizard {

// Read from the viewers afresh at every transition.
struct PageConditions {
  bool licence_present = false;      // the licence viewer holds at least one character
  bool information_present = false;  // the information viewer holds at least one character
  bool licence_accepted = false;     // option AcceptYes is selected
};

enum class Change : uint8_t { kShow, kHide, kEnable, kDisable, kHeader };

// One change of the window: show, hide, enable or disable a control, or put the header texts of
// page 2, 3 or 4 into the header band (`target` is then the page).
struct PageChange {
  Change change;
  int target;
};

struct Transition {
  int8_t page;  // the WizardPage after the transition
  std::vector<PageChange> changes;
};

// Next from `page`: the new page and the window's changes, with the licence and information
// pages skipped when their viewer is empty.
Transition NextTransition(int8_t page, const PageConditions& conditions);
// Back from `page`, with the same skips.
Transition BackTransition(int8_t page, const PageConditions& conditions);

}  // namespace wizard
