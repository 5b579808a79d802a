#!/bin/sh
# Regenerates the program's own pictures: the application icon and the
# custom pointer "HAND-M.CUR" beside the program. Needs ImageMagick and python3.
set -e
here=$(cd "$(dirname "$0")" && pwd)
root=$here/../../..
convert -size 64x64 xc:none \
    -fill '#1f5fa8' -draw 'roundrectangle 2,2 61,61 12,12' \
    -fill '#3f86d6' -draw 'roundrectangle 6,6 57,40 9,9' \
    -fill white -draw 'polygon 22,12 22,36 42,24' \
    -fill white -font DejaVu-Sans-Bold -pointsize 15 -gravity south -annotate +0+5 'MP4' \
    "$here/quelvaro.png"
python3 "$here/make_pointer.py" "$root/resources/program-folder/HAND-M.CUR"
