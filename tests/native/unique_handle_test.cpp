// UniqueHandle and ScopeExit with a counting traits type: every handle is closed exactly once,
// the invalid value never, and moves, release, reset and put hand ownership on as they say.
#include <gtest/gtest.h>

#include <functional>
#include <type_traits>
#include <vector>

#include "platform/unique_handle.h"

namespace {

// Handles are small numbers; -1 is the invalid value, so that 0 is a handle like any other.
std::vector<int> g_closed;

// Traits under test: -1 is the invalid value, and Close records each handle in g_closed, so tests
// can compare which handles were closed and in what order.
struct CountingTraits {
  using Type = int;
  static constexpr Type Invalid() { return -1; }
  static void Close(Type handle) { g_closed.push_back(handle); }
};
using Owner = platform::UniqueHandle<CountingTraits>;

// Compile-time rules: an owner is exactly as large as its handle, cannot be copied, and moves
// without throwing.
static_assert(sizeof(Owner) == sizeof(int), "an owner is its handle and nothing more");
static_assert(!std::is_copy_constructible_v<Owner> && !std::is_copy_assignable_v<Owner>, "owners are not copied");
static_assert(std::is_nothrow_move_constructible_v<Owner> && std::is_nothrow_move_assignable_v<Owner>,
              "owners move without throwing");

class UniqueHandleTest : public ::testing::Test {
 protected:
  void SetUp() override { g_closed.clear(); }
};

TEST_F(UniqueHandleTest, EachHandleIsClosedOnceAndTheInvalidValueNever) {
  struct Case {
    const char* what;
    std::function<void()> run;  // works with owners that go out of scope at its end
    std::vector<int> closed;    // every handle closed during the run, in this order
  };
  const Case cases[] = {
      {"an empty owner closes nothing", [] { Owner none; }, {}},
      {"an owner of the invalid value closes nothing", [] { Owner invalid(-1); }, {}},
      {"an owner closes its handle at the end of its scope", [] { Owner zero(0); }, {0}},
      {"released handles are not closed",
       [] {
         Owner owner(3);
         EXPECT_EQ(owner.release(), 3);
         EXPECT_FALSE(owner.valid());
         EXPECT_EQ(owner.get(), -1);
       },
       {}},
      {"reset closes at once, and only once",
       [] {
         Owner owner(4);
         owner.reset();
         EXPECT_EQ(g_closed, std::vector<int>{4});
         // A second reset finds the owner already invalid and closes nothing, so g_closed stays
         // {4}.
         owner.reset();
       },
       {4}},
      {"reset with a handle closes the old one first and keeps the new one",
       [] {
         Owner owner(5);
         // The old handle 5 is closed at once. The new handle 6 is closed when the owner leaves
         // scope, giving {5, 6}.
         owner.reset(6);
         EXPECT_EQ(g_closed, std::vector<int>{5});
         EXPECT_EQ(owner.get(), 6);
       },
       {5, 6}},
      {"reset of an empty owner to the invalid value closes nothing", [] { Owner owner; owner.reset(-1); }, {}},
      {"move construction hands the handle on",
       [] {
         Owner from(7);
         Owner to(std::move(from));
         EXPECT_FALSE(from.valid());
         EXPECT_EQ(to.get(), 7);
       },
       {7}},
      {"move assignment closes the target's handle and takes the source's",
       [] {
         Owner from(8);
         Owner to(9);
         // The target's own handle 9 is closed first. The source's 8 is closed later by the
         // target's destructor, giving {9, 8}.
         to = std::move(from);
         EXPECT_EQ(g_closed, std::vector<int>{9});
         EXPECT_FALSE(from.valid());
         EXPECT_EQ(to.get(), 8);
       },
       {9, 8}},
      {"moving an owner onto itself keeps the handle",
       [] {
         Owner owner(10);
         Owner& same = owner;
         // A self-move made through a reference must neither close the handle nor invalidate it.
         owner = std::move(same);
         EXPECT_TRUE(g_closed.empty());
         EXPECT_EQ(owner.get(), 10);
       },
       {10}},
      {"put closes the handle held and owns what is written through it",
       [] {
         Owner owner(11);
         // put closes the current handle and returns the storage with the invalid value in it;
         // whatever is written there becomes owned.
         int* slot = owner.put();
         EXPECT_EQ(g_closed, std::vector<int>{11});
         EXPECT_EQ(*slot, -1);
         *slot = 12;
         EXPECT_EQ(owner.get(), 12);
       },
       {11, 12}},
  };
  for (const Case& c : cases) {
    // Cleared before each case because the fixture's SetUp runs only once for the whole loop.
    g_closed.clear();
    c.run();
    EXPECT_EQ(g_closed, c.closed) << c.what;
  }
}

TEST_F(UniqueHandleTest, TellsValidFromInvalid) {
  // 0 counts as valid because only -1 is invalid.
  Owner zero(0), empty;
  EXPECT_TRUE(zero.valid());
  EXPECT_TRUE(static_cast<bool>(zero));
  EXPECT_FALSE(empty.valid());
  EXPECT_FALSE(static_cast<bool>(empty));
}

TEST(ScopeExitTest, RunsOnceWhenTheScopeEnds) {
  int runs = 0;
  {
    // The action must not run when the guard is built, only when the scope ends, and then only
    // once.
    const platform::ScopeExit count([&runs] { ++runs; });
    EXPECT_EQ(runs, 0);
  }
  EXPECT_EQ(runs, 1);
}

}  // namespace
