#pragma once

#include <SDL.h>
#include <sigc++/signal.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace Layers {

class Layer;
class ScreenLayer;

// Everything the program draws is a layer: an id, ordered children, a stack of pushed layers and
// entries in the class-wide registry of dependents that are redrawn after a layer.
class LayerBase : public std::enable_shared_from_this<LayerBase> {
 public:
  // Which layers are redrawn after which, keyed by unique id. The pushed stack forms a chain.
  class LayerDependencies {
   public:
    void add_dependency(const std::shared_ptr<LayerBase>& layer,
                        const std::shared_ptr<LayerBase>& dependent_layer);
    void remove_dependency(const LayerBase& layer, const LayerBase& dependent_layer);
    bool dependency_tree_has_layer(unsigned unique_id, unsigned target_unique_id) const;
    // Null when the layer has no entry.
    const std::vector<std::shared_ptr<LayerBase>>* get_dependent_layers(
        const LayerBase& layer) const;
    void clear_dependent_layers(const LayerBase& layer);
    // Gives old_layer's dependents to new_layer, in their order.
    void remap_dependent_layers(const LayerBase& old_layer,
                                const std::shared_ptr<LayerBase>& new_layer);

   private:
    std::unordered_map<unsigned, std::vector<std::shared_ptr<LayerBase>>> dependent_layers_;
    std::unordered_map<unsigned, std::unordered_set<unsigned>> dependent_ids_;
  };

  virtual ~LayerBase();
  LayerBase(const LayerBase&) = delete;
  LayerBase& operator=(const LayerBase&) = delete;

  const std::string& get_id() const { return id_; }
  unsigned get_unique_id() const { return unique_id_; }
  bool get_has_children() const { return !children_.empty(); }
  bool get_stack_empty() const { return stack_.empty(); }
  const std::vector<std::shared_ptr<LayerBase>>& get_children() const { return children_; }

  std::shared_ptr<Layer> get_parent_layer() const;
  // The screen layer that holds this layer or one of its ancestors, or this layer itself when it
  // is a screen layer.
  std::shared_ptr<ScreenLayer> get_owning_screen();

  std::shared_ptr<LayerBase> add_layer(const std::shared_ptr<LayerBase>& layer);
  std::shared_ptr<LayerBase> push_layer(const std::shared_ptr<LayerBase>& layer);
  std::shared_ptr<LayerBase> pop_layer();
  std::shared_ptr<LayerBase> peek_layer() const;
  // The child, else the stacked layer, with that id.
  std::shared_ptr<LayerBase> remove_layer(const std::string& existing_id);
  std::shared_ptr<LayerBase> replace_layer(const std::string& existing_id,
                                           const std::shared_ptr<LayerBase>& new_layer);

  // Redraws this layer and everything under it; flips only when the layer's screen is current.
  void update(bool flip = true);

  void register_dependent_layer(const std::shared_ptr<LayerBase>& layer);
  void unregister_dependent_layer(const std::string& existing_id);

  // Copies the finished drawing to where it belongs.
  virtual void blit() {}
  // Paints the background.
  virtual void clear() = 0;
  // Draws the layer's own content.
  virtual void draw() = 0;
  // A null surface (an empty text's rendering) draws nothing; a null source_rect is all of it.
  virtual void blit_surface(SDL_Surface* surface, const SDL_Rect* source_rect,
                            const SDL_Rect& dest_rect) = 0;
  virtual void draw_rectangle_outline(int16_t x, int16_t y, int16_t width, int16_t height,
                                      SDL_Color color, uint8_t alpha = 255) = 0;
  virtual void draw_rectangle_fill(int16_t x, int16_t y, int16_t width, int16_t height,
                                   SDL_Color color, uint8_t alpha = 255) = 0;
  virtual void draw_horizontal_line(int16_t x1, int16_t x2, int16_t y, SDL_Color color,
                                    uint8_t alpha = 255) = 0;
  virtual void draw_vertical_line(int16_t x, int16_t y1, int16_t y2, SDL_Color color,
                                  uint8_t alpha = 255) = 0;

  // Emitted at the end of every update of this layer.
  sigc::signal<void()>& signal_changed() { return signal_changed_; }

  static LayerDependencies& dependencies();

 protected:
  explicit LayerBase(std::string id);

 private:
  void adopt_layer(const std::shared_ptr<LayerBase>& layer);
  static void orphan_layer(LayerBase& layer);
  // The layer's current holder: its parent, else its owning screen.
  std::shared_ptr<LayerBase> get_holder() const;
  static int index_of(const std::vector<std::shared_ptr<LayerBase>>& list, const std::string& id);

  std::string id_;
  unsigned unique_id_;
  std::vector<std::shared_ptr<LayerBase>> children_;
  std::vector<std::shared_ptr<LayerBase>> stack_;
  std::weak_ptr<ScreenLayer> owning_screen_;
  std::weak_ptr<Layer> parent_;
  sigc::signal<void()> signal_changed_;
};

}  // namespace Layers
