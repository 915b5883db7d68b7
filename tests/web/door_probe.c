// A small program built with emscripten the way the runtime is, to try the
// page's door to the module (web/runtime.js) with emscripten's own file
// system: it reports, on standard output, what the runtime would find and
// keeps a count of its runs in the data folder, written as the runtime
// writes its saves (a temporary file renamed over the old one).
#include <dirent.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>

// The status main ends with, so that the page's report of it can be checked.
enum { kExitStatus = 3 };

static int countEntries(const char* folder) {
  DIR* listing = opendir(folder);
  if (listing == NULL) return -1;
  int count = 0;
  for (struct dirent* entry; (entry = readdir(listing)) != NULL;)
    if (strcmp(entry->d_name, ".") != 0 && strcmp(entry->d_name, "..") != 0) ++count;
  closedir(listing);
  return count;
}

static int previousRuns(const char* file) {
  FILE* stream = fopen(file, "rb");
  if (stream == NULL) return 0;
  int runs = 0;
  if (fscanf(stream, "runs %d", &runs) != 1) runs = 0;
  fclose(stream);
  return runs;
}

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "door probe: one game folder expected, %d arguments given\n", argc - 1);
    return 2;
  }
  const char* game = argv[1];
  char path[1024];
  snprintf(path, sizeof path, "%s/probe.tmp", game);
  FILE* probe = fopen(path, "wb");
  printf("game folder writable: %s\n", probe != NULL ? "yes" : "no");
  if (probe != NULL) fclose(probe);
  printf("entries: %d\n", countEntries(game));

  const char* data = getenv("XDG_DATA_HOME");
  printf("XDG_DATA_HOME: %s\n", data != NULL ? data : "(unset)");
  if (data == NULL) return 1;
  const char* name = strrchr(game, '/') != NULL ? strrchr(game, '/') + 1 : game;
  char folder[1024];
  snprintf(folder, sizeof folder, "%s/monogatari", data);
  mkdir(folder, 0777);
  snprintf(folder, sizeof folder, "%s/monogatari/%s", data, name);
  mkdir(folder, 0777);

  char kept[1024];
  char temporary[1024];
  snprintf(kept, sizeof kept, "%s/runs.txt", folder);
  snprintf(temporary, sizeof temporary, "%s/runs.tmp", folder);
  const int runs = previousRuns(kept) + 1;
  FILE* stream = fopen(temporary, "wb");
  if (stream == NULL || fprintf(stream, "runs %d\n", runs) < 0 || fclose(stream) != 0 || rename(temporary, kept) != 0) {
    fprintf(stderr, "door probe: %s could not be written\n", kept);
    return 1;
  }
  printf("runs: %d\n", runs);
  return kExitStatus;
}
