#!/bin/sh
# Draws the button pictures added after the first four (ImageMagick), at four
# times their size, then scales them down to 24x24 for a smooth edge.
set -e
cd "$(dirname "$0")/../../assets/icons"
convert -size 96x96 xc:none -fill '#1f7a33' -stroke '#14511f' -strokewidth 4 \
  -draw "polygon 10,36 50,36 50,14 88,48 50,82 50,60 10,60" -resize 24x24 -depth 8 PNG32:next.png
convert -size 96x96 xc:none -fill '#2a62c9' -stroke '#1a3f86' -strokewidth 4 -draw "circle 48,48 48,6" \
  -fill white -stroke white -strokewidth 1 -font DejaVu-Sans-Bold -pointsize 64 -gravity center \
  -annotate +0+2 '?' -resize 24x24 -depth 8 PNG32:help.png
