/*
 * Runs a modal chooser over a set of lists, one for each key, and moves between them as the user
 * opens entries or goes back. Running it builds or reuses the starting list, shows the layers and
 * handles events until the quit signal; the result is then asked of the subclass. Key presses go
 * first to the letter jump, then to accept or cancel, then to movement in the current list.
 * Opening an entry swaps the list layer in place, while header and status line stay attached.
 */
#include "Layers/Controls/Chooser/ChooserBase.h"

#include "InterfaceHelper.h"
#include "Keys/KeyTable.h"

namespace Layers::Controls::Chooser {

namespace {

constexpr int kScreenHeight = 480;

}  // namespace

ChooserBase::ChooserBase(std::string id, std::string title)
    : ScreenLayer(std::move(id), 0), header_(std::make_shared<Menus::ChooserHeader>("header")) {
  const int16_t font_height = InterfaceHelper::get().get_monospaced_font_height();
  header_->set_text(std::move(title), std::nullopt, false);
  status_ = Menus::MenuMessageLayer::create("status", kScreenHeight);
  // The list gets the room between header and status line, starting one text line below the
  // header, so both must exist before these two sums.
  selector_ypos_ = static_cast<int16_t>(header_->get_ypos() + header_->get_height() + font_height);
  selector_max_height_ = static_cast<int16_t>(status_->get_ypos() - selector_ypos_);
}

void ChooserBase::attach_fixed_layers() {
  // A chooser can be run more than once; without the flag a second run would add both layers
  // again.
  if (fixed_layers_attached_) return;
  fixed_layers_attached_ = true;
  add_layer(header_);
  add_layer(status_);
}

std::optional<std::string> ChooserBase::run(const std::optional<std::string>& starting_key) {
  const std::string key = starting_key.value_or("");
  attach_fixed_layers();
  selector_ = get_selector(get_first_run_key(key));
  add_layer(selector_);
  auto& helper = InterfaceHelper::get();
  helper.push_screen_layer(std::static_pointer_cast<ScreenLayer>(shared_from_this()), true);
  update_header(*header_, *selector_);
  const int index = get_first_run_selection_index(key);
  // An index that cannot be selected falls back to the first row, so a stale index does no harm.
  if (index == 0 || !selector_->select_item(index)) selector_->select_first();
  process_events();
  helper.pop_screen_layer();
  // The user may have changed lists, so the id comes from the current list and not from the one
  // added above.
  remove_layer(selector_->get_id());
  return get_run_result();
}

void ChooserBase::message(const std::optional<std::string>& text) { status_->set_message(text); }

int ChooserBase::get_index_of_item_named(const std::string& name) {
  if (!selector_) return 0;
  const int index = selector_->get_index_of_item_named(name);
  return index < 0 ? 0 : index;
}

int ChooserBase::get_first_run_selection_index(const std::string&) {
  // A list below the root has ".." in row 0, so the run starts on row 1, the first real entry.
  return selector_ && !selector_->get_is_root() ? 1 : 0;
}

std::shared_ptr<ChooserSelector> ChooserBase::get_selector(const std::string& key) {
  // Returning early for a known key also keeps the signals below from being connected twice.
  if (auto found = selectors_.find(key); found != selectors_.end()) return found->second;
  auto selector = create_selector(key, SELECTOR_XPOS, selector_ypos_, selector_max_height_);
  ChooserSelector* raw = selector.get();
  // The chooser holds its lists, so the raw pointer lives as long as the connection.
  selector->signal_changed().connect([this, raw] { on_selector_changed(*raw); });
  selector->signal_scanning().connect([this, raw] { on_selector_scanning(*raw); });
  selector->signal_scanned().connect([this, raw] { on_selector_scanned(*raw); });
  selectors_.emplace(key, selector);
  return selector;
}

void ChooserBase::on_keydown_event(const SDL_KeyboardEvent& event) {
  const uint16_t unicode = event.keysym.unicode;
  if (const char c = Lists::jump_character(unicode)) {
    jump_.select_in(*selector_, c);
    return;
  }
  using Keys::ListAction;
  const ListAction action = Keys::list_action(event.keysym.sym, event.keysym.mod);
  if (take_answer(Keys::answer_of(action))) return;
  switch (action) {
    case ListAction::PREVIOUS:
      selector_->select_previous();
      break;
    case ListAction::NEXT:
      selector_->select_next();
      break;
    case ListAction::NEXT_PAGE:
      selector_->select_next_page();
      break;
    case ListAction::PREVIOUS_PAGE:
      selector_->select_previous_page();
      break;
    case ListAction::FIRST:
      selector_->select_first();
      break;
    case ListAction::LAST:
      selector_->select_last();
      break;
    default:
      break;
  }
}

void ChooserBase::on_accept() {
  if (selector_->get_item_count() == 0) return;
  // True also when there were no alternatives to pick from, so ordinary items go straight on to
  // the next branch.
  if (!selector_->choose_selected_item_secondary_id(128)) {
    // Leaving the alternatives' pop-up chooses nothing; the chooser stays open.
  } else if (process_activation(*selector_)) {
    signal_quit_event_loop().emit();
  } else if (selector_->get_is_go_back_item_selected()) {
    // Both values are read before the switch, which replaces selector_. The child's name puts the
    // cursor back on the folder just left.
    const std::string parent_key = get_parent_key(*selector_);
    const std::string child_name = get_parent_child_name(*selector_);
    switch_to(parent_key);
    if (!selector_->select_item_named(child_name)) selector_->select_first();
  } else {
    switch_to(get_selected_key(*selector_));
    // A reused list still has its old selection, so it is reset.
    selector_->select_first();
  }
  drain_events();
}

void ChooserBase::switch_to(const std::string& key) {
  auto next = get_selector(key);
  // The old id must be saved before selector_ changes, or the layer to replace could not be found.
  const std::string old_id = selector_->get_id();
  selector_ = next;
  replace_layer(old_id, selector_);
  clear();
  update_header(*header_, *selector_);
}

}  // namespace Layers::Controls::Chooser
