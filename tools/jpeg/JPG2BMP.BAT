#!/bin/sh
# JPG2BMP.BAT OUTPUT INPUT: converts the JPEG file INPUT to the BMP file
# OUTPUT. The BMP is written under a temporary name in OUTPUT's folder and
# renamed over OUTPUT only when the conversion succeeded, so a failure never
# leaves half a file. The files reach the decoder as its standard input and
# output, so no name is ever read as an option.
name=JPG2BMP
if [ "$#" -ne 2 ]; then
  echo "$name: usage: JPG2BMP.BAT OUTPUT.BMP INPUT.JPG" >&2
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
# Status 2 means the decoder warned (a damaged but readable file): the
# picture it made is kept, as any viewer would show it.
(set -C && djpeg -bmp <"$input" >"$partial")
status=$?
if [ "$status" -ne 0 ] && [ "$status" -ne 2 ]; then
  echo "$name: $input is not a readable JPEG file" >&2
  exit 1
fi
if [ "$status" -eq 2 ]; then echo "$name: $input is damaged; the readable part was converted"; fi
if ! mv -f -- "$partial" "$output"; then
  echo "$name: cannot write $output" >&2
  exit 1
fi
echo "$name: done"
