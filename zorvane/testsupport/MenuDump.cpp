/*
 * Renders a menu tree as indented text by recursion. dump_menu starts with an empty string at
 * depth 0; dump_into appends a title and then its rows, entering a sub-menu straight after the row
 * that opens it.
 */
#include "testsupport/MenuDump.h"

#include <memory>

#include "Menus/Fields/MenuItemField.h"
#include "Menus/Menu.h"
#include "Menus/MenuItemSeparator.h"
#include "Menus/SubMenuItem.h"

namespace TestSupport {

namespace {

constexpr int kMaxDepth = 8;

// The item may be a menu itself or hold one; null means nothing to enter.
std::shared_ptr<Menus::Menu> sub_menu_of(const std::shared_ptr<Menus::MenuItem>& item) {
  if (auto menu = std::dynamic_pointer_cast<Menus::Menu>(item)) return menu;
  if (auto* owner = dynamic_cast<Menus::SubMenuItem*>(item.get())) return owner->get_menu();
  return nullptr;
}

void dump_into(std::string& out, Menus::Menu& menu, bool descend, int depth) {
  const std::string indent(static_cast<std::size_t>(depth) * 2, ' ');
  out += indent + menu.get_title() + "\n";
  auto items = menu.get_items();
  for (int i = 0; i < items->size(); ++i) {
    const auto& item = items->get(i);
    std::string row = indent + "  ";
    if (std::dynamic_pointer_cast<Menus::MenuItemSeparator>(item)) {
      out += row + "---\n";
      continue;
    }
    auto field = std::dynamic_pointer_cast<Menus::Fields::MenuItemField>(item);
    if (item->is_menu_item()) {
      row += item->get_name() + " >";
    } else if (field) {
      row += item->get_name() + " : " + field->get_value_text();
    } else {
      row += item->get_name();
    }
    if (!item->get_enabled()) row += " (disabled)";
    out += row + "\n";
    // Depth counts indents of two blanks and grows by two per level, so titles sit at 0, 2, 4, 6
    // and 8; there 9 < 8 fails, which also stops menus that contain themselves.
    if (descend && item->is_menu_item() && depth + 1 < kMaxDepth) {
      if (auto sub = sub_menu_of(item)) dump_into(out, *sub, descend, depth + 2);
    }
  }
}

}  // namespace

std::string dump_menu(Menus::Menu& menu, bool descend) {
  std::string out;
  dump_into(out, menu, descend, 0);
  return out;
}

}  // namespace TestSupport
