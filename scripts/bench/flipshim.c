/* Preloaded into the program by scripts/bench-startup: on the first SDL_Flip it writes
 * "first-flip-ms <milliseconds>" to standard error, counted from ZBENCH_START (seconds since the
 * epoch, as bash's EPOCHREALTIME gives them just before exec) or, without it, from the process
 * start in /proc/self/stat (clock-tick resolution). */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

typedef struct SDL_Surface SDL_Surface;

static double seconds(clockid_t clock) {
  struct timespec now;
  clock_gettime(clock, &now);
  return (double)now.tv_sec + now.tv_nsec / 1e9;
}

/* "1734829345.123456" or "1734829345,123456" (the decimal point follows the locale). */
static int parse_epoch(const char* text, double* result) {
  char* end;
  long long whole = strtoll(text, &end, 10);
  if (end == text) return 0;
  double fraction = 0, scale = 0.1;
  if (*end == '.' || *end == ',') {
    for (++end; *end >= '0' && *end <= '9'; ++end, scale /= 10) fraction += (*end - '0') * scale;
  }
  if (*end != '\0') return 0;
  *result = (double)whole + fraction;
  return 1;
}

static double since_process_start(void) {
  FILE* file = fopen("/proc/self/stat", "r");
  if (!file) return -1;
  char buffer[4096];
  size_t length = fread(buffer, 1, sizeof buffer - 1, file);
  fclose(file);
  buffer[length] = '\0';
  /* Field 22 (start time in clock ticks since boot) counts from the field after the command's ')'.
   */
  char* cursor = strrchr(buffer, ')');
  if (!cursor) return -1;
  unsigned long long start = 0;
  int field = 2;
  for (char* token = strtok(cursor + 1, " "); token; token = strtok(NULL, " ")) {
    if (++field == 22) {
      start = strtoull(token, NULL, 10);
      break;
    }
  }
  return seconds(CLOCK_BOOTTIME) - (double)start / sysconf(_SC_CLK_TCK);
}

int SDL_Flip(SDL_Surface* screen) {
  static int (*real_flip)(SDL_Surface*) = NULL;
  static int flipped = 0;
  if (!real_flip) real_flip = (int (*)(SDL_Surface*))dlsym(RTLD_NEXT, "SDL_Flip");
  int result = real_flip(screen);
  if (!flipped) {
    flipped = 1;
    const char* start_text = getenv("ZBENCH_START");
    double start, elapsed;
    if (start_text && parse_epoch(start_text, &start))
      elapsed = seconds(CLOCK_REALTIME) - start;
    else
      elapsed = since_process_start();
    char line[64];
    int length = snprintf(line, sizeof line, "first-flip-ms %.1f\n", elapsed * 1000);
    ssize_t written = write(STDERR_FILENO, line, (size_t)length);
    (void)written; /* nothing to do when standard error is gone */
  }
  return result;
}
