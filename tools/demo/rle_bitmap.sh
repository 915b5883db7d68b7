# shellcheck shell=bash
# Sourced by the demo's picture scripts. rle TARGET ARGS... draws a picture
# with ImageMagick's convert from ARGS and writes it as an 8-bit run-length
# encoded bitmap of at most 16 colours, which keeps flat pictures small.
rle() {
  local target=$1
  shift
  convert "$@" -type Palette -colors 16 -compress RLE "BMP3:$target"
}
