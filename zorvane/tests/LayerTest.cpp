/*
 * Checks how layers are held, updated and drawn. A layer can have children (add_layer), a stack
 * (push_layer) and dependents, which are kept in a table reached through LayerBase::dependencies()
 * and updated as part of the layer they depend on. Pushing chains each layer to the one below it
 * as a dependent, so much of this is about keeping that chain right when layers are popped,
 * removed, replaced or moved. Order is checked through log_, drawing through pixels read back from
 * the screen or a surface.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Layers/Layer.h"
#include "Layers/ScreenAlphaLayer.h"
#include "Layers/ScreenLayer.h"
#include "Layers/SurfaceLayer.h"
#include "testsupport/HarnessScreen.h"
#include "testsupport/ScreenProbe.h"

namespace {

using Layers::LayerBase;

// Writes what it does to a shared log, so tests see the order of an update.
class LoggingLayer : public Layers::Layer {
 public:
  // Holds the log by reference, so the log has to outlive the layer. The overrides don't call the
  // base class, so these layers put nothing on the screen.
  LoggingLayer(std::string id, std::vector<std::string>& log) : Layer(id), log_(log) {}
  void clear() override { log_.push_back(get_id() + ":clear"); }
  void draw() override { log_.push_back(get_id() + ":draw"); }
  void blit() override { log_.push_back(get_id() + ":blit"); }

 private:
  std::vector<std::string>& log_;
};

// Fills a rectangle at (2, 3) of its target.
class BoxLayer : public Layers::Layer {
 public:
  explicit BoxLayer(std::string id) : Layer(std::move(id)) {}
  // A width and height of 1 cover two pixels each way, (2, 3) to (3, 4), because the far corner is
  // included.
  void draw() override { draw_rectangle_fill(2, 3, 1, 1, SDL_Color{255, 0, 0, 0}); }
};

// A 50 by 40 surface placed at (x, y) that draws nothing itself, so red pixels in it or at its
// place can only come from a BoxLayer it holds.
class PlainSurfaceLayer : public Layers::SurfaceLayer {
 public:
  PlainSurfaceLayer(std::string id, int16_t x, int16_t y)
      : SurfaceLayer(std::move(id), 50, 40, x, y, 0) {}
  void draw() override {}
};

class LayerTest : public ::testing::Test {
 protected:
  std::shared_ptr<LoggingLayer> logging(const std::string& id) {
    return std::make_shared<LoggingLayer>(id, log_);
  }
  size_t dependents_of(const LayerBase& layer) {
    // The table returns null for a layer without dependents, which counts as zero here.
    const auto* list = LayerBase::dependencies().get_dependent_layers(layer);
    return list ? list->size() : 0;
  }
  // Looks at direct dependents only and compares addresses, so a layer reached through another one
  // does not count and equal ids cannot confuse it.
  bool depends(const LayerBase& layer, const LayerBase& dependent) {
    const auto* list = LayerBase::dependencies().get_dependent_layers(layer);
    if (!list) return false;
    for (const auto& entry : *list)
      if (entry.get() == &dependent) return true;
    return false;
  }

  HarnessScreen screen_;
  std::vector<std::string> log_;
};

TEST_F(LayerTest, PushedLayersFormAChainReachedThroughTheFirst) {
  auto screen = Layers::ScreenLayer::create("screen", 0);
  auto first = logging("first"), second = logging("second"), third = logging("third");
  screen->push_layer(first);
  screen->push_layer(second);
  screen->push_layer(third);
  EXPECT_TRUE(depends(*first, *second));
  EXPECT_TRUE(depends(*second, *third));
  // The third layer hangs on the second, not on the first, so it is updated once and not twice.
  EXPECT_FALSE(depends(*first, *third));

  screen->update(false);
  // Each layer blits only after its dependents are finished, so clear and draw run up the chain
  // and the blits come back down in reverse.
  std::vector<std::string> expected = {"first:clear", "first:draw",  "second:clear",
                                       "second:draw", "third:clear", "third:draw",
                                       "third:blit",  "second:blit", "first:blit"};
  EXPECT_EQ(log_, expected);
}

TEST_F(LayerTest, PoppingUnchainsTheLayers) {
  auto screen = Layers::ScreenLayer::create("screen", 0);
  auto first = logging("first"), second = logging("second"), third = logging("third");
  screen->push_layer(first);
  screen->push_layer(second);
  screen->push_layer(third);
  EXPECT_EQ(screen->pop_layer(), third);
  // The popped layer has to leave the table too, or an update of the second layer would still draw
  // it.
  EXPECT_EQ(dependents_of(*second), 0u);
  EXPECT_EQ(screen->pop_layer(), second);
  EXPECT_EQ(dependents_of(*first), 0u);
  EXPECT_EQ(third->get_owning_screen(), nullptr);
}

TEST_F(LayerTest, UpdateRunsClearDrawChildrenStackDependentsBlitThenChanged) {
  auto root = logging("root");
  auto screen = Layers::ScreenLayer::create("screen", 0);
  screen->add_layer(root);
  root->add_layer(logging("child"));
  root->push_layer(logging("stacked"));
  // Nothing else holds this layer, so the registration must keep it alive until the update.
  root->register_dependent_layer(logging("dependent"));
  root->signal_changed().connect([this] { log_.push_back("root:changed"); });
  root->update(false);
  // The root blits after everything it holds, so its blit can carry what they drew, and it
  // announces the change last of all.
  std::vector<std::string> expected = {
      "root:clear",     "root:draw",    "child:clear",  "child:draw",      "child:blit",
      "stacked:clear",  "stacked:draw", "stacked:blit", "dependent:clear", "dependent:draw",
      "dependent:blit", "root:blit",    "root:changed"};
  EXPECT_EQ(log_, expected);
}

TEST_F(LayerTest, OnlyTheCurrentScreenFlips) {
  auto& helper = screen_.helper();
  auto other = Layers::ScreenLayer::create("other", 0);
  int flips = helper.get_flip_count();
  other->update(true);
  EXPECT_EQ(helper.get_flip_count(), flips);
  // The false keeps the push itself from flipping, so the one flip counted next comes from the
  // update.
  helper.push_screen_layer(other, false);
  other->update(true);
  EXPECT_EQ(helper.get_flip_count(), flips + 1);
  // A layer flips through its screen only when asked to.
  auto child = std::make_shared<BoxLayer>("child");
  other->add_layer(child);
  child->update(false);
  EXPECT_EQ(helper.get_flip_count(), flips + 1);
  child->update(true);
  EXPECT_EQ(helper.get_flip_count(), flips + 2);
  helper.pop_screen_layer();
}

// A screen under the current one keeps its layers up to date but puts nothing on the screen,
// through any of its drawing calls; once it is current again it draws as before.
TEST_F(LayerTest, AScreenUnderTheCurrentOneDrawsNothingOnTheScreen) {
  auto& helper = screen_.helper();
  auto below = Layers::ScreenLayer::create("below", helper.get_white_color_rgb());
  // A box at (2, 3) inside this surface lands at (102, 203) on the screen.
  auto surface = std::make_shared<PlainSurfaceLayer>("surface", 100, 200);
  below->add_layer(surface);
  surface->add_layer(std::make_shared<BoxLayer>("in-surface"));
  below->add_layer(std::make_shared<BoxLayer>("box"));
  auto top = Layers::ScreenLayer::create("top", 0);
  helper.push_screen_layer(below, true);
  helper.push_screen_layer(top, true);
  const ScreenProbe::Rgb white{255, 255, 255}, red{255, 0, 0}, black{0, 0, 0};
  // No box covers (400, 10), so it shows just the colour its screen was cleared to. Black proves
  // that the top screen covers the white one before the real checks start.
  ASSERT_EQ(ScreenProbe::pixel(400, 10), black);

  int changes = 0;
  surface->signal_changed().connect([&changes] { changes++; });
  // This update reaches the surface as a child, and the next line updates it directly, which makes
  // the two changes expected.
  below->update(true);
  surface->update(true);
  EXPECT_EQ(changes, 2) << "the covered screen's layers are still drawn";
  // The three probes cover three ways of drawing: clearing the screen, blitting a surface, and a
  // rectangle drawn straight to the screen.
  EXPECT_EQ(ScreenProbe::pixel(400, 10), black) << "no clear";
  EXPECT_EQ(ScreenProbe::pixel(102, 203), black) << "no blit";
  EXPECT_EQ(ScreenProbe::pixel(2, 3), black) << "no rectangle";

  // Uncovering the screen redraws it without an update call.
  helper.pop_screen_layer();
  EXPECT_EQ(ScreenProbe::pixel(400, 10), white);
  EXPECT_EQ(ScreenProbe::pixel(102, 203), red);
  EXPECT_EQ(ScreenProbe::pixel(2, 3), red);
  helper.pop_screen_layer();
}

TEST_F(LayerTest, APlainLayerDrawsInTheCoordinatesOfItsHolder) {
  auto screen = Layers::ScreenLayer::create("screen", 0);
  auto surface = std::make_shared<PlainSurfaceLayer>("surface", 100, 200);
  screen->add_layer(surface);
  surface->add_layer(std::make_shared<BoxLayer>("in-surface"));
  screen->update(false);
  const ScreenProbe::Rgb red{255, 0, 0}, black{0, 0, 0};
  EXPECT_EQ(ScreenProbe::pixel(2, 3, surface->get_surface()), red);
  EXPECT_EQ(ScreenProbe::pixel(102, 203), red);
  // The box must not leak to its own coordinates on the screen: it belongs to the surface.
  EXPECT_EQ(ScreenProbe::pixel(2, 3), black);

  // The same class held by the screen directly draws in screen coordinates.
  screen->add_layer(std::make_shared<BoxLayer>("on-screen"));
  screen->update(false);
  EXPECT_EQ(ScreenProbe::pixel(2, 3), red);
  EXPECT_EQ(ScreenProbe::pixel(3, 4), red);
  EXPECT_EQ(ScreenProbe::pixel(4, 5), black);
}

TEST_F(LayerTest, ReplaceGivesTheDependentsToTheNewLayerInOrder) {
  auto screen = Layers::ScreenLayer::create("screen", 0);
  auto old_child = logging("child");
  screen->add_layer(old_child);
  auto a = logging("a"), b = logging("b");
  old_child->register_dependent_layer(a);
  old_child->register_dependent_layer(b);
  auto replacement = logging("replacement");
  // The old layer is found by its id and handed back to the caller, with its link to the screen
  // cut.
  EXPECT_EQ(screen->replace_layer("child", replacement), old_child);
  EXPECT_EQ(old_child->get_owning_screen(), nullptr);
  // The dependents are moved, not copied; left in both places, they would still be drawn for the
  // old layer.
  EXPECT_EQ(dependents_of(*old_child), 0u);
  const auto* list = LayerBase::dependencies().get_dependent_layers(*replacement);
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->size(), 2u);
  EXPECT_EQ((*list)[0], a);
  EXPECT_EQ((*list)[1], b);
  EXPECT_EQ(screen->get_children().front(), replacement);
  EXPECT_EQ(replacement->get_owning_screen(), screen);
}

TEST_F(LayerTest, RemoveTakesTheChildBeforeAStackedLayerOfTheSameId) {
  auto screen = Layers::ScreenLayer::create("screen", 0);
  auto child = logging("same"), stacked = logging("same");
  screen->add_layer(child);
  screen->push_layer(stacked);
  // Children are searched before the stack, so with equal ids the stacked layer stays. An id found
  // in neither place gives null, and replace_layer behaves the same way.
  EXPECT_EQ(screen->remove_layer("same"), child);
  EXPECT_FALSE(screen->get_has_children());
  EXPECT_EQ(screen->peek_layer(), stacked);
  EXPECT_EQ(screen->remove_layer("missing"), nullptr);
  EXPECT_EQ(screen->replace_layer("missing", logging("x")), nullptr);
}

TEST_F(LayerTest, RemovingAMiddleStackedLayerMendsTheChain) {
  auto screen = Layers::ScreenLayer::create("screen", 0);
  auto first = logging("first"), second = logging("second"), third = logging("third");
  screen->push_layer(first);
  screen->push_layer(second);
  screen->push_layer(third);
  EXPECT_EQ(screen->remove_layer("second"), second);
  // The chain first, second, third has to become first, third. Without the new link, nothing would
  // update the third layer any more.
  EXPECT_TRUE(depends(*first, *third));
  EXPECT_FALSE(depends(*first, *second));
  screen->update(false);
  EXPECT_EQ(std::count(log_.begin(), log_.end(), "second:draw"), 0);
  // Exactly once: zero would mean a broken chain, two a leftover link.
  EXPECT_EQ(std::count(log_.begin(), log_.end(), "third:draw"), 1);
}

TEST_F(LayerTest, AddingAHeldLayerMovesIt) {
  auto screen = Layers::ScreenLayer::create("screen", 0);
  auto holder = logging("holder"), moved = logging("moved");
  screen->push_layer(moved);
  // A layer has one holder at a time. Adding it elsewhere takes it out of the old holder first,
  // whether it sat in a stack, as here, or among the children, as below.
  holder->add_layer(moved);
  EXPECT_TRUE(screen->get_stack_empty());
  EXPECT_EQ(moved->get_parent_layer(), holder);
  auto other = logging("other");
  other->add_layer(moved);
  EXPECT_FALSE(holder->get_has_children());
  EXPECT_EQ(moved->get_parent_layer(), other);
}

TEST_F(LayerTest, ALayerWithoutStackOrChildren) {
  auto layer = logging("alone");
  EXPECT_EQ(layer->peek_layer(), nullptr);
  EXPECT_EQ(layer->pop_layer(), nullptr);
  EXPECT_TRUE(layer->get_stack_empty());
  EXPECT_FALSE(layer->get_has_children());
  EXPECT_EQ(layer->get_owning_screen(), nullptr);
  // A stack that was used and emptied again must look like one that never was.
  layer->push_layer(logging("x"));
  layer->pop_layer();
  EXPECT_TRUE(layer->get_stack_empty());
}

TEST_F(LayerTest, OwningScreenIsFoundThroughParents) {
  auto screen = Layers::ScreenLayer::create("screen", 0);
  auto parent = logging("parent"), child = logging("child");
  screen->add_layer(parent);
  parent->add_layer(child);
  // The child has no link to the screen itself; the search climbs from parent to parent. A screen
  // is its own owner.
  EXPECT_EQ(child->get_owning_screen(), screen);
  EXPECT_EQ(screen->get_owning_screen(), screen);
}

TEST_F(LayerTest, AddingTheSameChildTwiceStopsTheProgram) {
  auto screen = Layers::ScreenLayer::create("screen", 0);
  auto child = logging("child");
  screen->add_layer(child);
  // The death test runs the statement in a child process, so this one carries on. The pattern
  // includes the number in the message, so it has to be changed along with that message. Only the
  // same holder is refused; a different one would take the layer over.
  EXPECT_DEATH(screen->add_layer(child), "LayerBase:109: Layer 'screen' already contains child");
}

TEST_F(LayerTest, TheBackdropBlendsItsColourOverThePicture) {
  auto& helper = screen_.helper();
  helper.screen_fill(nullptr, helper.get_white_color_rgb());
  auto backdrop = Layers::ScreenAlphaLayer::create("backdrop", 128, 0);
  // No size was passed in: the backdrop takes that of the screen.
  EXPECT_EQ(backdrop->get_width(), 800);
  EXPECT_EQ(backdrop->get_height(), 480);
  auto screen = Layers::ScreenLayer::create("screen", helper.get_white_color_rgb());
  screen->push_layer(backdrop);
  screen->update(false);
  auto pixel = ScreenProbe::pixel(400, 240);
  EXPECT_NEAR(pixel.r, 127, 2);
  // Equal channels show that the blend gave a neutral grey.
  EXPECT_EQ(pixel.r, pixel.g);
}

}  // namespace
