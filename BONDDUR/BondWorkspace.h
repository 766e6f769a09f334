#pragma once
// The state of the bond programs: every bond entered since they were entered from the
// supplemental menu, the figures of the bond entered last, and the portfolio and sensitivity
// results. It lives in program memory and is discarded when the bond programs are left.
#include <array>
#include <cstdint>
#include <string>

namespace supl {

// Bonds are numbered 1 to 50; entry 0 of each array is not used.
inline constexpr int kBondRoom = 50;

struct BondWorkspace {
  template <typename T>
  using PerBond = std::array<T, kBondRoom + 1>;

  std::int16_t count = 0;  // number of the current bond
  PerBond<std::string> descriptions;
  PerBond<float> durations{};    // years, 2 decimals
  PerBond<float> values{};       // portfolio weights typed as money values
  PerBond<float> percentages{};  // portfolio weights in percent

  // The bond being entered or entered last.
  std::string description;
  float couponRate = 0;        // C, percent per year as typed
  float term = 0;              // N, years to maturity as typed
  float price = 0;             // P, percent of par as typed
  float semiAnnualCoupon = 0;  // c = C x 5, dollars per half-year on a $1000 bond
  float periods = 0;           // m = N x 2, half-years (may be fractional)
  float dollarPrice = 0;       // p = P x 10, dollars for a $1000 bond
  float semiAnnualYield = 0;   // y, per half-year, as a fraction
  float yieldToMaturity = 0;   // percent per year, 2 decimals
  float duration = 0;          // D, years, 2 decimals

  std::string pictureA;  // amounts, percentages and durations of the value method
  std::string pictureB;  // percentages and prices

  std::string menuChoice;  // the bond menu's choice of the previous pass; empty on the first

  // Portfolio duration.
  float totalValue = 0;         // V, value method
  float portfolioDuration = 0;  // T, years, 3 decimals

  // Interest-rate sensitivity of the bond entered last.
  float newRate = 0;          // R, percent per year as typed
  float newDollarPrice = 0;   // at rate R, rounded to cents
  float newPercentOfPar = 0;  // new dollar price / 10
};

}  // namespace supl
