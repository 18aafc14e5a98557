#!/bin/sh
# BMP2JPG.BAT OUTPUT INPUT: converts the BMP file INPUT to the JPEG file
# OUTPUT (quality 90). The JPEG is written under a temporary name in
# OUTPUT's folder and renamed over OUTPUT only when the conversion
# succeeded, so a failure never leaves half a file and an old OUTPUT stays
# as it was. The files reach the encoder as its standard input and output,
# so no name is ever read as an option.
name=BMP2JPG
quality=90
if [ "$#" -ne 2 ]; then
  echo "$name: usage: BMP2JPG.BAT OUTPUT.JPG INPUT.BMP" >&2
  exit 2
fi
output=$1
input=$2
if [ ! -f "$input" ] || [ ! -r "$input" ]; then
  echo "$name: cannot read $input" >&2
  exit 1
fi
case $output in
  */*) folder=${output%/*} ;;
  *) folder=. ;;
esac
partial="$folder/.${output##*/}.$$.part"
trap 'rm -f -- "$partial"' EXIT
trap 'exit 1' HUP INT TERM
echo "$name: $input -> $output"
if ! (set -C && cjpeg -quality "$quality" <"$input" >"$partial"); then
  echo "$name: $input is not a readable BMP file" >&2
  exit 1
fi
if ! mv -f -- "$partial" "$output"; then
  echo "$name: cannot write $output" >&2
  exit 1
fi
echo "$name: done"
