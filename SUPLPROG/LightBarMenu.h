#pragma once
// The one engine that draws every menu from its records and lets the user choose with the arrows,
// Enter or an item's key.
#include <string>

#include "SUPLPROG/MenuTables.h"

namespace supl {

class Console;
struct Session;

// Draws the menu, lights the item whose key is in choice (else the last item) and returns when an
// item is chosen, its key then in choice. The colours are kMenuLeftStyle afterwards.
void LightBarMenu(Console& con, const Menu& menu, std::string& choice);

void ShowBondMenu(Session& s, std::string& choice);
void ShowInterestMenu(Session& s, std::string& choice);
void ShowPresentationMenu(Session& s, std::string& choice);
void ShowSupplementalMenu(Session& s, std::string& choice);
void ShowStockTimerMenu(Session& s, std::string& choice);
void ShowEntryMethodMenu(Session& s, std::string& choice);

}  // namespace supl
