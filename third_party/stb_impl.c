#include <stddef.h>
#include <stdlib.h>

/* Pictures come from outside (downloads, the picture cache), so a forged header or a zlib
   stream that keeps expanding must not get its memory. The decoder refuses pictures over
   4 megapixels before decoding; the largest allocation such a picture needs is its
   inflated data at 16 bits and 4 channels (32 MiB), which stb's output buffer may double
   once more for an interlaced one. Any single allocation above this cap fails, and stb
   reports "outofmem" instead of growing further. */
#define ZINDRA_STBI_MAX_ALLOCATION ((size_t)80 << 20)

static void* zindra_stbi_malloc(size_t size) { return size > ZINDRA_STBI_MAX_ALLOCATION ? NULL : malloc(size); }

/* A refused growth leaves the old block alone, as realloc does; stb frees it. */
static void* zindra_stbi_realloc(void* block, size_t size) {
  return size > ZINDRA_STBI_MAX_ALLOCATION ? NULL : realloc(block, size);
}

#define STBI_MALLOC(size) zindra_stbi_malloc(size)
#define STBI_REALLOC(block, size) zindra_stbi_realloc(block, size)
#define STBI_FREE(block) free(block)
/* Pictures from outside are read as PNG only. The JPEG decoder of this stb_image (Debian's
   2.27) reads and writes past its Huffman tables on forged files, as fuzzing showed, and the
   other decoders would be code that outside bytes could reach for nothing. */
#define STBI_ONLY_PNG
#define STBI_NO_LINEAR
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>
#include <stb_vorbis.h>
