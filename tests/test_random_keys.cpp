// Any key sequence at any menu or prompt: the system never crashes or hangs; it only ever ends
// through the home screen's own exits.
#include <gtest/gtest.h>

#include <random>

#include "tests/SessionFixture.h"

namespace supl::testing {
namespace {

class RandomKeys : public SessionFixture, public ::testing::WithParamInterface<unsigned> {};

std::vector<Key> KeyPool() {
  std::vector<Key> pool;
  for (char ch : std::string("0123456789.+-*/^=,\" ABCEHMRSXZaemx&")) pool.emplace_back(1, ch);
  pool.emplace_back(1, kEnterChar);
  pool.emplace_back(1, kEnterChar);
  pool.emplace_back(1, kBackspaceChar);
  pool.emplace_back(1, kEscapeChar);
  for (int n : {1, 2, 7, 10, 12}) pool.push_back(FunctionKey(n));
  for (unsigned char code : {scan::kUp, scan::kDown, scan::kLeft, scan::kUnmappable}) pool.push_back(ExtendedKey(code));
  return pool;
}

TEST_P(RandomKeys, NeverCrashesAndEndsOnlyThroughTheHomeScreen) {
  std::mt19937 random(GetParam());
  const std::vector<Key> pool = KeyPool();
  std::uniform_int_distribution<std::size_t> pick(0, pool.size());
  for (int i = 0; i < 4000; ++i) {
    const std::size_t k = pick(random);
    if (k == pool.size()) {
      idle();
    } else {
      press(pool[k]);
    }
  }
  int runs = 0;
  while (!terminal.scriptDone() && runs < 1000) {
    const auto end = run();
    ++runs;
    if (end) {
      // The only ways out are the home screen's exits.
      EXPECT_TRUE(end->kind == EndSignal::Kind::ReturnToSystem || end->kind == EndSignal::Kind::HandOff);
      dataRoot.changeDirectory("\\QUILM");
    }
  }
  EXPECT_TRUE(terminal.scriptDone());
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomKeys, ::testing::Range(1u, 13u));

}  // namespace
}  // namespace supl::testing
