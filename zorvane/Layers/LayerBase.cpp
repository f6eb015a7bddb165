/*
 * Keeps the tree of layers and redraws it. A layer holds children, drawn in order, and a stack of
 * which update() calls just the bottom one: push_layer() registers each further layer as a
 * dependent of the one below, so the update travels up the chain. These links sit in one registry
 * shared by all layers and keyed by unique id, and every change to a stack must mend them. A layer
 * has one holder at a time, a parent layer or a screen, and adding it elsewhere takes it out of
 * the old one.
 */
#include "Layers/LayerBase.h"

#include <glib.h>

#include <algorithm>

#include "InterfaceHelper.h"
#include "Layers/Layer.h"
#include "Layers/ScreenLayer.h"

namespace Layers {

namespace {

unsigned next_unique_id() {
  static unsigned counter = 0;
  return counter++;
}

}  // namespace

void LayerBase::LayerDependencies::add_dependency(
    const std::shared_ptr<LayerBase>& layer, const std::shared_ptr<LayerBase>& dependent_layer) {
  g_return_if_fail(layer && dependent_layer);
  unsigned key = layer->get_unique_id();
  // A layer already reached through another dependent is not added again, as update() would draw
  // it twice: with A to B and B to C in place, adding C to A changes nothing.
  if (dependent_layers_.find(key) == dependent_layers_.end()) {
    // Indexing creates the empty list and set together; the lookups rely on both maps having the
    // same keys.
    dependent_layers_[key];
    dependent_ids_[key];
  } else if (dependency_tree_has_layer(key, dependent_layer->get_unique_id())) {
    return;
  }
  dependent_layers_[key].push_back(dependent_layer);
  dependent_ids_[key].insert(dependent_layer->get_unique_id());
}

void LayerBase::LayerDependencies::remove_dependency(const LayerBase& layer,
                                                     const LayerBase& dependent_layer) {
  auto list = dependent_layers_.find(layer.get_unique_id());
  if (list == dependent_layers_.end()) return;
  auto& layers = list->second;
  auto found = std::find_if(layers.begin(), layers.end(), [&](const auto& entry) {
    return entry->get_unique_id() == dependent_layer.get_unique_id();
  });
  if (found == layers.end()) return;
  layers.erase(found);
  dependent_ids_[layer.get_unique_id()].erase(dependent_layer.get_unique_id());
}

bool LayerBase::LayerDependencies::dependency_tree_has_layer(unsigned unique_id,
                                                             unsigned target_unique_id) const {
  auto ids = dependent_ids_.find(unique_id);
  if (ids == dependent_ids_.end()) return false;
  if (ids->second.count(target_unique_id)) return true;
  // The list holds the same ids as the set, in registration order.
  for (const auto& dependent : dependent_layers_.at(unique_id))
    if (dependency_tree_has_layer(dependent->get_unique_id(), target_unique_id)) return true;
  return false;
}

// Null when the layer has no entry. The pointer leads into the registry, so a caller that runs
// code which may change the links must copy the list first.
const std::vector<std::shared_ptr<LayerBase>>* LayerBase::LayerDependencies::get_dependent_layers(
    const LayerBase& layer) const {
  auto list = dependent_layers_.find(layer.get_unique_id());
  return list == dependent_layers_.end() ? nullptr : &list->second;
}

void LayerBase::LayerDependencies::clear_dependent_layers(const LayerBase& layer) {
  dependent_layers_.erase(layer.get_unique_id());
  dependent_ids_.erase(layer.get_unique_id());
}

void LayerBase::LayerDependencies::remap_dependent_layers(
    const LayerBase& old_layer, const std::shared_ptr<LayerBase>& new_layer) {
  auto list = dependent_layers_.find(old_layer.get_unique_id());
  if (list == dependent_layers_.end()) return;
  // The list is moved out first, since clearing the old entry destroys it.
  auto dependents = std::move(list->second);
  clear_dependent_layers(old_layer);
  for (const auto& dependent : dependents) add_dependency(new_layer, dependent);
}

LayerBase::LayerDependencies& LayerBase::dependencies() {
  // Allocated once and never deleted, so layers destroyed during program exit can still reach it
  // from their destructor.
  static auto* registry = new LayerDependencies();
  return *registry;
}

LayerBase::LayerBase(std::string id) : id_(std::move(id)), unique_id_(next_unique_id()) {
  dependencies();
}

// Just the links from this layer need clearing: a link to it would hold a shared_ptr, and it would
// not be destroyed.
LayerBase::~LayerBase() { dependencies().clear_dependent_layers(*this); }

std::shared_ptr<Layer> LayerBase::get_parent_layer() const { return parent_.lock(); }

std::shared_ptr<ScreenLayer> LayerBase::get_owning_screen() {
  if (auto screen = owning_screen_.lock()) return screen;
  if (auto parent = parent_.lock()) return parent->get_owning_screen();
  return std::dynamic_pointer_cast<ScreenLayer>(shared_from_this());
}

std::shared_ptr<LayerBase> LayerBase::get_holder() const {
  if (auto parent = parent_.lock()) return parent;
  return owning_screen_.lock();
}

int LayerBase::index_of(const std::vector<std::shared_ptr<LayerBase>>& list,
                        const std::string& id) {
  for (size_t i = 0; i < list.size(); i++)
    if (list[i]->get_id() == id) return static_cast<int>(i);
  return -1;
}

void LayerBase::adopt_layer(const std::shared_ptr<LayerBase>& layer) {
  // Must come before the new links are set, because remove_layer() resets both of them.
  if (auto holder = layer->get_holder()) holder->remove_layer(layer->get_id());
  if (auto as_layer = std::dynamic_pointer_cast<Layer>(shared_from_this())) {
    layer->parent_ = as_layer;
    layer->owning_screen_.reset();
  } else {
    layer->owning_screen_ = std::dynamic_pointer_cast<ScreenLayer>(shared_from_this());
    layer->parent_.reset();
  }
}

void LayerBase::orphan_layer(LayerBase& layer) {
  layer.owning_screen_.reset();
  layer.parent_.reset();
}

// Duplicates are found by unique id, so children may share a string id; lookups by string then
// find the first.
std::shared_ptr<LayerBase> LayerBase::add_layer(const std::shared_ptr<LayerBase>& layer) {
  g_return_val_if_fail(layer != nullptr, nullptr);
  for (const auto& child : children_)
    if (child->get_unique_id() == layer->get_unique_id())
      g_error("LayerBase:109: Layer '%s' already contains child '%s'.", id_.c_str(),
              layer->get_id().c_str());
  adopt_layer(layer);
  children_.push_back(layer);
  return layer;
}

std::shared_ptr<LayerBase> LayerBase::push_layer(const std::shared_ptr<LayerBase>& layer) {
  g_return_val_if_fail(layer != nullptr, nullptr);
  // Checked before adoption, which would otherwise quietly take the layer out of this same stack.
  for (const auto& stacked : stack_)
    if (stacked->get_unique_id() == layer->get_unique_id())
      g_error("LayerBase:73: Layer stack for '%s' already contains layer '%s'.", id_.c_str(),
              layer->get_id().c_str());
  // Adopting first: a layer moved here from another holder must leave it before it is chained.
  adopt_layer(layer);
  if (!stack_.empty()) dependencies().add_dependency(stack_.back(), layer);
  stack_.push_back(layer);
  return layer;
}

std::shared_ptr<LayerBase> LayerBase::pop_layer() {
  if (stack_.empty()) return nullptr;
  auto popped = stack_.back();
  stack_.pop_back();
  orphan_layer(*popped);
  dependencies().clear_dependent_layers(*popped);
  // Without this the layer below would still hold the popped one and go on updating it.
  if (!stack_.empty()) dependencies().remove_dependency(*stack_.back(), *popped);
  return popped;
}

std::shared_ptr<LayerBase> LayerBase::peek_layer() const {
  return stack_.empty() ? nullptr : stack_.back();
}

std::shared_ptr<LayerBase> LayerBase::remove_layer(const std::string& existing_id) {
  auto* list = &children_;
  int index = index_of(children_, existing_id);
  if (index < 0) {
    list = &stack_;
    index = index_of(stack_, existing_id);
  }
  if (index < 0) return nullptr;
  auto removed = (*list)[index];
  list->erase(list->begin() + index);
  orphan_layer(*removed);
  dependencies().clear_dependent_layers(*removed);
  if (list == &stack_) {
    // Mends the chain: the layer below takes over what was pushed after the removed one.
    if (index > 0) {
      // After the erase, index is the next layer's place. With A, B, C and B removed, the link A
      // to B goes and A to C is added; were the old links still there, add_dependency() would find
      // C through B and skip it.
      dependencies().remove_dependency(*stack_[index - 1], *removed);
      if (index < static_cast<int>(stack_.size()))
        dependencies().add_dependency(stack_[index - 1], stack_[index]);
    }
  }
  return removed;
}

std::shared_ptr<LayerBase> LayerBase::replace_layer(const std::string& existing_id,
                                                    const std::shared_ptr<LayerBase>& new_layer) {
  g_return_val_if_fail(new_layer != nullptr, nullptr);
  auto* list = &children_;
  int index = index_of(children_, existing_id);
  if (index < 0) {
    list = &stack_;
    index = index_of(stack_, existing_id);
  }
  if (index < 0) return nullptr;
  auto old_layer = (*list)[index];
  if (old_layer == new_layer) return old_layer;
  // Detach the new layer from any holder before taking its place, so indexes stay valid.
  if (auto holder = new_layer->get_holder()) {
    holder->remove_layer(new_layer->get_id());
    // The detached layer may have stood earlier in this same list, which moves the later ones down
    // by one.
    index = index_of(*list, existing_id);
    if (index < 0) return nullptr;
  }
  (*list)[index] = new_layer;
  orphan_layer(*old_layer);
  adopt_layer(new_layer);
  if (list == &stack_ && index > 0) {
    // With A, B, C and N put in for B, this links A to N, and the remap below hands C on from B to
    // N.
    dependencies().remove_dependency(*stack_[index - 1], *old_layer);
    dependencies().add_dependency(stack_[index - 1], new_layer);
  }
  dependencies().remap_dependent_layers(*old_layer, new_layer);
  return old_layer;
}

void LayerBase::update(bool flip) {
  clear();
  draw();
  // Copies: a layer's drawing code may change the lists while they are walked.
  auto children = children_;
  for (const auto& child : children) child->update(false);
  if (!stack_.empty()) {
    // The layers above follow as dependents, each drawn after the one below; calling them here too
    // would draw them twice.
    auto bottom = stack_.front();
    bottom->update(false);
  }
  if (const auto* dependents = dependencies().get_dependent_layers(*this)) {
    auto copy = *dependents;
    for (const auto& dependent : copy) dependent->update(false);
  }
  blit();
  signal_changed_.emit();
  if (!flip) return;
  // Nested updates run with flip off, so they show nothing by themselves; the outer call flips
  // just when its screen is the helper's current one.
  auto screen = get_owning_screen();
  auto* helper = InterfaceHelper::get_if_exists();
  if (!screen || !helper) return;
  auto current = helper->peek_screen_layer();
  if (current && current->get_unique_id() == screen->get_unique_id()) screen->flip();
}

// The registry keeps a shared_ptr, so the dependent lives at least until the link is removed.
void LayerBase::register_dependent_layer(const std::shared_ptr<LayerBase>& layer) {
  dependencies().add_dependency(shared_from_this(), layer);
}

void LayerBase::unregister_dependent_layer(const std::string& existing_id) {
  // The id is looked up among the children, then in the stack; any other id changes nothing.
  int index = index_of(children_, existing_id);
  if (index >= 0) {
    dependencies().remove_dependency(*this, *children_[index]);
    return;
  }
  index = index_of(stack_, existing_id);
  if (index >= 0) dependencies().remove_dependency(*this, *stack_[index]);
}

}  // namespace Layers
