// The registry both accessibility bridges keep their live objects in.
#include "control/live_registry.h"

#include <gtest/gtest.h>

#include <memory>

namespace koyomi {
namespace {

TEST(LiveRegistry, FindsOnlyWhatIsStillRegistered) {
  int A = 1, B = 2;
  TLiveRegistry<const void*, int> Live;
  const int KeyA = 0, KeyB = 0;
  EXPECT_EQ(Live.Find(&KeyA), nullptr);
  Live.Place(&KeyA) = &A;
  Live.Place(&KeyB) = &B;
  EXPECT_EQ(Live.Find(&KeyA), &A);
  EXPECT_EQ(Live.Take(&KeyA), &A);
  EXPECT_EQ(Live.Find(&KeyA), nullptr);  // a stale reference finds nothing
  EXPECT_EQ(Live.Take(&KeyA), nullptr);
  EXPECT_EQ(Live.Find(&KeyB), &B);
}

TEST(LiveRegistry, KeepsASharedObjectUntilTaken) {
  TLiveRegistry<int, int, std::shared_ptr<int>> Live;
  std::shared_ptr<int>& Place = Live.Place(7);
  EXPECT_EQ(Place, nullptr);
  Place = std::make_shared<int>(42);
  const std::weak_ptr<int> Watch = Place;
  ASSERT_NE(Live.Find(7), nullptr);
  EXPECT_EQ(*Live.Find(7), 42);
  EXPECT_EQ(Live.Place(7).get(), Live.Find(7));  // the same place again
  std::shared_ptr<int> Taken = Live.Take(7);
  EXPECT_EQ(Live.Find(7), nullptr);
  EXPECT_FALSE(Watch.expired());  // the taker holds it now
  Taken.reset();
  EXPECT_TRUE(Watch.expired());
}

}  // namespace
}  // namespace koyomi
