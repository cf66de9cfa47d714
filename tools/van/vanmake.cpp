// vanmake LIST: builds dest.van in the current folder from the BMP files named in LIST
// (one name per line), through the library's CreateVan.
#include <cstdio>

#include "tresmol/tresmol.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: vanmake LIST\n");
    return 2;
  }
  CreateVan(argv[1]);
  return 0;
}
