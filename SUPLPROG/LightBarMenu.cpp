/*
 * Draws a boxed menu from its records and runs the key loop that moves a lit bar over its items.
 * LightBarMenu holds the number of the lit item; MenuView turns item numbers into screen rows and
 * draws them, keeping only references. Each pass redraws the lit item in the normal colours, acts
 * on one key and lights the item that results, until choice is no longer empty.
 */
#include "SUPLPROG/LightBarMenu.h"

#include "console/base/FixedText.h"
#include "console/terminal/ScreenForm.h"
#include "SUPLPROG/Session.h"

namespace supl {

namespace {

class MenuView {
 public:
  MenuView(Console& con, const Menu& menu) : con_(con), menu_(menu), def_(menu.def) {}

  void drawBox() const {
    const int inside = right() - left() - 1;
    con_.ResetScrollRegion();
    UseStyle(con_, normalStyle());
    WriteAt(con_, top(), left(), BoxTop(kSingleBox, inside));
    for (int row = top() + 1; row < bottom(); ++row) WriteAt(con_, row, left(), BoxSides(kSingleBox, inside));
    // The last rows are written with the line kept open: on the screen's last row a closed line
    // would scroll the box away.
    WriteAt(con_, bottom(), left(), BoxBottom(kSingleBox, inside), LineEnd::KeepOpen);
    WriteAt(con_, top() + 2, left(), BoxDoubleRule(inside), LineEnd::KeepOpen);
    const std::string_view title = WithoutTrailingBlanks(def_.Title);
    // The title's 60-character padding must go first, or it would count in the centring: columns
    // 20 and 60 with a 10-character title give (80 - 10) / 2 = 35.
    WriteAt(con_, top() + 1, (left() + right() - static_cast<int>(title.size())) / 2, title);
  }

  void drawItems() const {
    for (int i = 1; i <= def_.ItemCount; ++i) drawItemNormal(i);
  }

  // The item in the normal colours with its key character picked out.
  void drawItemNormal(int i) const {
    UseStyle(con_, normalStyle());
    writeText(i);
    // Text starts at left + 3 and KeyColumn counts from 1, so the key's character stands at left +
    // KeyColumn + 2.
    if (!isSeparator(i)) WriteAt(con_, rowOf(i), left() + item(i).KeyColumn + 2, item(i).Key, highlightStyle());
  }

  void drawItemLit(int i) const {
    UseStyle(con_, highlightStyle());
    writeText(i);
  }

  // The first item of 1 to last whose key is the given one; 0 when none.
  int itemWithKey(const std::string& key, int last) const {
    for (int i = 1; i <= last; ++i) {
      // A separator's key is a blank; without the KeyColumn test the space bar would choose it.
      if (item(i).KeyColumn > 0 && item(i).Key == key) return i;
    }
    return 0;
  }

  // Wraps from item 1 to the last, then passes over separators: with item 3 a separator, up from 4
  // gives 2. The stop at item 1 keeps the index in the list.
  int stepUp(int i) const {
    i = i == 1 ? count() : i - 1;
    while (isSeparator(i) && i != 1) --i;
    return i;
  }

  int stepDown(int i) const {
    i = i == count() ? 1 : i + 1;
    while (isSeparator(i) && i != count()) ++i;
    return i;
  }

  int count() const { return def_.ItemCount; }
  const MenuItem& item(int i) const { return menu_.items[static_cast<std::size_t>(i - 1)]; }

 private:
  int top() const { return def_.TopRow; }
  // Border, title and rule take three rows ahead of the items: TopRow 5 with 4 items puts them on
  // rows 8 to 11 and the bottom border on 12.
  int bottom() const { return def_.TopRow + def_.ItemCount + 3; }
  int left() const { return def_.LeftColumn; }
  int right() const { return def_.RightColumn; }
  int rowOf(int i) const { return top() + 2 + i; }
  bool isSeparator(int i) const { return item(i).Text.empty() || item(i).Text[0] == ' '; }

  ScreenStyle normalStyle() const { return {def_.NormalForeground, def_.NormalBackground}; }
  ScreenStyle highlightStyle() const { return {def_.HighlightForeground, def_.HighlightBackground}; }

  void writeText(int i) const { WriteAt(con_, rowOf(i), left() + 3, WithoutTrailingBlanks(item(i).Text)); }

  Console& con_;
  const Menu& menu_;
  const MenuDef& def_;
};

}  // namespace

void LightBarMenu(Console& con, const Menu& menu, std::string& choice) {
  const MenuView view(con, menu);
  view.drawBox();
  view.drawItems();

  int lit = view.itemWithKey(choice, view.count() - 1);
  if (lit == 0) lit = view.count();
  // The loop runs while choice is empty, so the old key must go once it has picked the lit item.
  choice.clear();
  view.drawItemLit(lit);

  while (choice.empty()) {
    const Key key = con.WaitForKey();
    view.drawItemNormal(lit);
    if (IsExtendedKey(key)) {
      const auto code = static_cast<unsigned char>(key[1]);
      if (code == scan::kUp) {
        lit = view.stepUp(lit);
      } else if (code == scan::kDown) {
        lit = view.stepDown(lit);
      } else {
        con.Beep();
      }
    } else if (key[0] == kEnterChar) {
      choice = view.item(lit).Key;
    } else {
      // Typed letters are raised to upper case, so a table's letter keys must be upper case to be
      // found.
      const std::string upper = UpperCased(key);
      if (const int chosen = view.itemWithKey(upper, view.count())) {
        lit = chosen;
        choice = upper;
      } else {
        con.Beep();
      }
    }
    view.drawItemLit(lit);
  }
  UseStyle(con, kMenuLeftStyle);
}

void ShowBondMenu(Session& s, std::string& choice) { LightBarMenu(s.con, s.mem().menus.bond, choice); }
void ShowInterestMenu(Session& s, std::string& choice) { LightBarMenu(s.con, s.mem().menus.interest, choice); }
void ShowPresentationMenu(Session& s, std::string& choice) { LightBarMenu(s.con, s.mem().menus.presentation, choice); }
void ShowSupplementalMenu(Session& s, std::string& choice) { LightBarMenu(s.con, s.mem().menus.supplemental, choice); }
void ShowStockTimerMenu(Session& s, std::string& choice) { LightBarMenu(s.con, s.mem().menus.stockTimer, choice); }
void ShowEntryMethodMenu(Session& s, std::string& choice) { LightBarMenu(s.con, s.mem().menus.entryMethod, choice); }

}  // namespace supl
