#include "EventHandler.h"

#include <vector>

#include "InterfaceHelper.h"
#include "Keys/KeyTable.h"

namespace {

// Disconnects at the end of the loop that made the connection.
struct LoopConnection {
  sigc::connection connection;
  ~LoopConnection() { connection.disconnect(); }
};

// The quit flags of the running loops, innermost last.
std::vector<const bool*>& running_loops() {
  static auto* loops = new std::vector<const bool*>();
  return *loops;
}

}  // namespace

int EventHandler::get_loop_depth() { return static_cast<int>(running_loops().size()); }

bool EventHandler::get_innermost_loop_quitting() {
  return !running_loops().empty() && *running_loops().back();
}

void EventHandler::on_keyup_event(const SDL_KeyboardEvent&) {}

bool EventHandler::take_answer(Keys::Answer answer) {
  switch (answer) {
    case Keys::Answer::ACCEPT:
      on_accept();
      return true;
    case Keys::Answer::CANCEL:
      on_cancel();
      return true;
    default:
      return false;
  }
}

void EventHandler::on_accept() { signal_quit_event_loop().emit(); }

void EventHandler::on_cancel() { signal_quit_event_loop().emit(); }

void EventHandler::drain_events() {
  int delay = 0, interval = 0;
  SDL_GetKeyRepeat(&delay, &interval);
  if (delay > 0) SDL_EnableKeyRepeat(0, 30);
  SDL_Event event;
  bool quit = false;
  while (SDL_PollEvent(&event)) quit = quit || event.type == SDL_QUIT;
  if (delay > 0) SDL_EnableKeyRepeat(delay, interval);
  // No stray key: a quit that came while a dialog or a launch held the loop ends the program.
  if (quit) {
    SDL_Event again{};
    again.type = SDL_QUIT;
    SDL_PushEvent(&again);
  }
}

bool EventHandler::get_quit_pending() {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
  SDL_Event event;
  return SDL_PeepEvents(&event, 1, SDL_PEEKEVENT, SDL_QUITMASK) > 0;
}

void EventHandler::process_events() {
  drain_events();
  auto& helper = InterfaceHelper::get();
  bool quit = false;
  LoopConnection on_quit_all{helper.signal_quit_all().connect([&quit] { quit = true; })};
  LoopConnection on_quit{signal_quit_event_loop_.connect([&quit] { quit = true; })};
  running_loops().push_back(&quit);
  while (!quit) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      switch (event.type) {
        case SDL_KEYDOWN:
          // Caps Lock alone must not make letters count as modified keys.
          if (event.key.keysym.mod == KMOD_CAPS) event.key.keysym.mod = KMOD_NONE;
          on_keydown_event(event.key);
          break;
        case SDL_KEYUP:
          on_keyup_event(event.key);
          break;
        case SDL_QUIT:
          helper.signal_quit_all().emit();
          break;
        case SDL_VIDEOEXPOSE:
          helper.redraw_screen();
          break;
        default:
          break;
      }
    }
    helper.execute_idle_loop_work();
  }
  running_loops().pop_back();
  drain_events();
}
