// convert, the example product's second program: copies a text file and upper-cases it.
//   convert IN OUT
#include <cctype>
#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 3) {
    fputs("usage: convert IN OUT\n", stderr);
    return 2;
  }
  FILE* in = fopen(argv[1], "rb");
  FILE* out = in ? fopen(argv[2], "wb") : nullptr;
  if (!out) return 1;
  for (int c; (c = fgetc(in)) != EOF;) fputc(toupper(c), out);
  fclose(in);
  return fclose(out) == 0 ? 0 : 1;
}
