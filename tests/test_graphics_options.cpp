// Choosing the graphics mode and the chart picture's path: the option, else the environment.
#include <gtest/gtest.h>

#include <cstdlib>

#include "SUPLPROG/Options.h"

namespace supl {
namespace {

// Checks where the graphics mode and the chart picture's path come from. An option that is not
// empty wins over the environment variable; with neither, the mode is "auto" and the path is
// empty. The tests change the process's real environment, so the destructor removes both variables
// and no later test sees them.
class GraphicsOptions : public ::testing::Test {
 protected:
  ~GraphicsOptions() override {
    ::unsetenv("SUPLPROG_GRAPHICS");
    ::unsetenv("SUPLPROG_CHART_PNG");
  }
};

TEST_F(GraphicsOptions, TheOptionWinsOverTheEnvironmentWhichWinsOverAsking) {
  ::unsetenv("SUPLPROG_GRAPHICS");
  EXPECT_EQ(ChooseGraphicsMode(""), "auto");
  ::setenv("SUPLPROG_GRAPHICS", "kitty", 1);
  EXPECT_EQ(ChooseGraphicsMode(""), "kitty");
  EXPECT_EQ(ChooseGraphicsMode("cells"), "cells");
  ::setenv("SUPLPROG_GRAPHICS", "vga", 1);
  // An unknown mode gives no value and does not fall back to "auto".
  EXPECT_EQ(ChooseGraphicsMode(""), std::nullopt);

  // Covers both spellings, the value after an equals sign and as the next argument.
  const OptionsResult parsed = ParseOptions({"--graphics=sixel", "--chart-png", "/tmp/chart.png"});
  ASSERT_TRUE(parsed.options);
  EXPECT_EQ(parsed.options->graphics, "sixel");
  EXPECT_EQ(parsed.options->chartPng, "/tmp/chart.png");
  // A path option at the end has no value, so parsing yields no options.
  EXPECT_FALSE(ParseOptions({"--chart-png"}).options);
}

TEST_F(GraphicsOptions, TheChartPictureGoesWhereTheOptionOrTheEnvironmentSays) {
  ::unsetenv("SUPLPROG_CHART_PNG");
  EXPECT_EQ(ChooseChartPicturePath(""), "");
  ::setenv("SUPLPROG_CHART_PNG", "/tmp/from-environment.png", 1);
  EXPECT_EQ(ChooseChartPicturePath(""), "/tmp/from-environment.png");
  EXPECT_EQ(ChooseChartPicturePath("/tmp/option.png"), "/tmp/option.png");
}

}  // namespace
}  // namespace supl
