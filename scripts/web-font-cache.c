/* Writes fontconfig's caches of the fonts the web page carries, as the
 * page's own fontconfig (the wasm build, 32-bit) reads them, so that the
 * page starts without reading every font: built with emcc against the wasm
 * libraries and run under node with the machine's file system,
 *   web-font-cache CONFIG
 * where CONFIG names the cache folder first and then includes the page's
 * rules. The fonts' paths on the machine are their paths in the page. */
#include <errno.h>
#include <fontconfig/fontconfig.h>
#include <stdio.h>
#include <unistd.h>

/* No hard links under node: fontconfig then locks its cache files with a
 * folder, as it does on file systems without them. */
int link(const char* from, const char* to) {
  (void)from;
  (void)to;
  errno = EPERM;
  return -1;
}

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: web-font-cache CONFIG\n");
    return 2;
  }
  FcConfig* config = FcConfigCreate();
  const int built = FcConfigParseAndLoad(config, (const FcChar8*)argv[1], FcTrue) && FcConfigBuildFonts(config);
  FcConfigDestroy(config);
  if (!built) fprintf(stderr, "web-font-cache: the fonts of %s could not be cached\n", argv[1]);
  return built ? 0 : 1;
}
