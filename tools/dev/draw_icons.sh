#!/bin/sh
# Draws the button pictures added after the first four (ImageMagick), at four
# times their size, then scales them down to 24x24 for a smooth edge.
set -e
cd "$(dirname "$0")/../../assets/icons"
convert -size 96x96 xc:none -fill '#1f7a33' -stroke '#14511f' -strokewidth 4 \
  -draw "polygon 10,36 50,36 50,14 88,48 50,82 50,60 10,60" -resize 24x24 -strip -depth 8 PNG32:next.png
convert -size 96x96 xc:none -fill '#2a62c9' -stroke '#1a3f86' -strokewidth 4 -draw "circle 48,48 48,6" \
  -fill white -stroke white -strokewidth 1 -font DejaVu-Sans-Bold -pointsize 64 -gravity center \
  -annotate +0+2 '?' -resize 24x24 -strip -depth 8 PNG32:help.png
convert -size 96x96 xc:none -fill none -stroke '#23479a' -strokewidth 14 -draw "line 58,58 86,86" \
  -fill '#d6e6fb' -stroke '#2d5bb8' -strokewidth 9 -draw "circle 38,38 38,10" \
  -resize 24x24 -strip -depth 8 PNG32:find.png
# The two programs' pictures are drawn as SVG (apps/*.svg) and written at every
# size the icon theme looks for (librsvg2-bin).
for icon in kwitownik-livra kwitownik-vorlan; do
  for size in 16 22 24 32 48 64 128 256; do
    mkdir -p "apps/$size"
    rsvg-convert -w "$size" -h "$size" "apps/$icon.svg" -o "apps/$size/$icon.png"
  done
done
