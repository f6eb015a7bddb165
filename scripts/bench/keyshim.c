/* Preloaded into the program by scripts/bench-browser: it types a fixed list of keys, one each time
 * the program has gone idle, and writes a line to standard error for every flip and every key:
 *
 *   flip <count> <milliseconds> <keys typed so far>
 *   key <index> <milliseconds> <sym>
 *
 * The milliseconds count from ZBENCH_START (seconds since the epoch, as bash's EPOCHREALTIME gives
 * them just before exec). ZBENCH_KEYS holds the keys as blank-separated "sym[:unicode]" numbers
 * (SDL 1.2 key symbols). The program counts as idle once it has flipped at least once and then
 * slept twice in SDL_Delay without a flip: its event loop sleeps only when no background work is
 * queued, and the second sleep shows that the loop went round once more (a loop that a key ended
 * sleeps once before it notices). The next key is handed out by the first empty SDL_PollEvent
 * after that, straight from the hook (no SDL_PushEvent), so no drain can swallow it; its release
 * follows on the next poll. */
#ifndef _GNU_SOURCE
#define _GNU_SOURCE
#endif
#include <SDL.h>
#include <dlfcn.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

enum { MAX_KEYS = 64 };

static struct {
  int sym;
  int unicode;
} keys[MAX_KEYS];
static int key_count = -1; /* -1 until ZBENCH_KEYS is read */
static int keys_typed = 0;
static int idle = 0;
static int flips = 0;
static int release_pending = 0;
static double start = 0;

static double now_ms(void) {
  struct timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  return ((double)now.tv_sec + now.tv_nsec / 1e9 - start) * 1000;
}

/* "1734829345.123456" or "1734829345,123456" (the decimal point follows the locale). */
static double parse_epoch(const char* text) {
  char* end;
  long long whole = strtoll(text, &end, 10);
  double fraction = 0, scale = 0.1;
  if (*end == '.' || *end == ',') {
    for (++end; *end >= '0' && *end <= '9'; ++end, scale /= 10) fraction += (*end - '0') * scale;
  }
  return (double)whole + fraction;
}

__attribute__((format(printf, 1, 2))) static void say(const char* format, ...) {
  char line[128];
  va_list arguments;
  va_start(arguments, format);
  int length = vsnprintf(line, sizeof line, format, arguments);
  va_end(arguments);
  if (length <= 0) return;
  if ((size_t)length >= sizeof line) length = sizeof line - 1;
  ssize_t written = write(STDERR_FILENO, line, (size_t)length);
  (void)written; /* nothing to do when standard error is gone */
}

static void read_settings(void) {
  key_count = 0;
  const char* start_text = getenv("ZBENCH_START");
  start = start_text ? parse_epoch(start_text) : 0;
  const char* text = getenv("ZBENCH_KEYS");
  while (text && *text && key_count < MAX_KEYS) {
    char* end;
    long sym = strtol(text, &end, 10);
    if (end == text) break;
    long unicode = 0;
    if (*end == ':') unicode = strtol(end + 1, &end, 10);
    keys[key_count].sym = (int)sym;
    keys[key_count].unicode = (int)unicode;
    key_count++;
    text = end;
  }
}

int SDL_Flip(SDL_Surface* screen) {
  static int (*real_flip)(SDL_Surface*) = NULL;
  if (!real_flip) real_flip = (int (*)(SDL_Surface*))dlsym(RTLD_NEXT, "SDL_Flip");
  if (key_count < 0) read_settings();
  int result = real_flip(screen);
  flips++;
  idle = 0;
  say("flip %d %.1f %d\n", flips, now_ms(), keys_typed);
  return result;
}

static void fill_key(SDL_Event* event, Uint8 type, int index) {
  memset(event, 0, sizeof *event);
  event->type = type;
  event->key.type = type;
  event->key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  event->key.keysym.sym = (SDLKey)keys[index].sym;
  event->key.keysym.mod = KMOD_NONE;
  event->key.keysym.unicode = type == SDL_KEYDOWN ? (Uint16)keys[index].unicode : 0;
}

int SDL_PollEvent(SDL_Event* event) {
  static int (*real_poll)(SDL_Event*) = NULL;
  if (!real_poll) real_poll = (int (*)(SDL_Event*))dlsym(RTLD_NEXT, "SDL_PollEvent");
  if (key_count < 0) read_settings();
  if (release_pending && event) {
    release_pending = 0;
    fill_key(event, SDL_KEYUP, keys_typed - 1);
    return 1;
  }
  int result = real_poll(event);
  if (result || flips == 0 || keys_typed >= key_count) return result;
  if (idle < 2 || !event) return result;
  idle = 0;
  fill_key(event, SDL_KEYDOWN, keys_typed);
  say("key %d %.1f %d\n", keys_typed + 1, now_ms(), keys[keys_typed].sym);
  keys_typed++;
  release_pending = 1;
  return 1;
}

void SDL_Delay(Uint32 ms) {
  static void (*real_delay)(Uint32) = NULL;
  if (!real_delay) real_delay = (void (*)(Uint32))dlsym(RTLD_NEXT, "SDL_Delay");
  if (flips > 0) idle++;
  real_delay(ms);
}
