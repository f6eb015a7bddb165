/*
 * Holds the state of the custom command dialog and decides what each user action does to it.
 * Actions change the text, the label and the stock flag through set_text() and set_stock(), which
 * store each change before passing it to the view callback, if one is set. start() connects the
 * view and fills the editor, and respond() turns the final state into the result. The stored value
 * given at construction stays unchanged here, so revert() can return to it.
 */
#include "Editors/CustomCommandModel.h"

#include <glib.h>

#include "Editors/CustomCommandScript.h"

namespace Editors {

namespace {

constexpr const char* kCustomLabel = "<b>Custom</b>";

// Markup needs valid UTF-8 with its special characters escaped, so that a command a&b shows as
// written. Both GLib strings are copied into the result before they are freed.
std::string bold_markup(const std::string& text) {
  gchar* valid = g_utf8_make_valid(text.c_str(), static_cast<gssize>(text.size()));
  gchar* escaped = g_markup_escape_text(valid, -1);
  std::string markup = std::string("<b>") + escaped + "</b>";
  g_free(escaped);
  g_free(valid);
  return markup;
}

}  // namespace

CustomCommandModel::CustomCommandModel(std::optional<std::string> value,
                                       std::optional<std::string> stock_script,
                                       std::string stock_name,
                                       std::optional<std::string> mount_folder)
    : value_(std::move(value)),
      stock_script_(std::move(stock_script)),
      stock_name_(std::move(stock_name)),
      mount_folder_(std::move(mount_folder)),
      frame_label_(kCustomLabel) {}

void CustomCommandModel::start(View view) {
  view_ = std::move(view);
  if (view_.set_frame_label) view_.set_frame_label(frame_label_);
  if (has_stock() && !value_) {
    set_stock(true);
  } else {
    set_text(value_.value_or(CustomCommandScript::kTemplate));
  }
}

void CustomCommandModel::set_stock(bool active) {
  // Without a stock script a request to turn it on becomes off, and the last callback sets the
  // toggle back.
  if (!has_stock()) active = false;
  if (active) {
    frame_label_ = bold_markup(stock_name_);
    if (view_.set_frame_label) view_.set_frame_label(frame_label_);
    set_text(*stock_script_);
  } else {
    // The text is left alone here, so the stock script stays in the editor as the start of a
    // custom one.
    frame_label_ = kCustomLabel;
    if (view_.set_frame_label) view_.set_frame_label(frame_label_);
  }
  stock_active_ = active;
  if (view_.set_stock_active) view_.set_stock_active(active);
}

void CustomCommandModel::set_text(const std::string& text) {
  text_ = text;
  if (view_.set_text) view_.set_text(text_);
}

void CustomCommandModel::stock_toggled(bool active) { set_stock(active); }

void CustomCommandModel::text_changed(const std::string& text) {
  text_ = text;
  // Editing the stock text makes it a custom one.
  if (stock_active_) set_stock(false);
}

void CustomCommandModel::revert() {
  if (has_stock() && !value_) {
    set_stock(true);
    return;
  }
  set_stock(false);
  set_text(value_.value_or(CustomCommandScript::kTemplate));
}

bool CustomCommandModel::open(const std::string& path) {
  std::string error;
  auto text = CustomCommandScript::read(path, std::nullopt, error);
  if (!text) {
    g_debug("CustomCommandField: Unable to open '%s': %s", path.c_str(), error.c_str());
    return false;
  }
  set_text(*text);
  if (stock_active_) set_stock(false);
  return true;
}

void CustomCommandModel::page_switched(int page) {
  buttons_visible_ = page == 0;
  if (view_.set_buttons_visible) view_.set_buttons_visible(buttons_visible_);
  // The counter lets only the first visit to page 1 start the terminal.
  if (page == 1 && has_terminal() && terminals_started_ == 0) {
    ++terminals_started_;
    if (view_.start_terminal) view_.start_terminal();
  }
}

void CustomCommandModel::respond(bool ok) {
  ok_given_ = ok;
  result_.reset();
  // While the stock script is active the result stays empty, whatever the editor holds.
  if (ok && !stock_active_) result_ = CustomCommandScript::to_stored(text_);
}

}  // namespace Editors
