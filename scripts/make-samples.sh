#!/usr/bin/env bash
# Makes the sample clips that stand beside the program ("Samples" folder) from
# ffmpeg's synthetic sources: a test pattern, colour bars and a fractal, each a
# few seconds of VP9 video with an Opus tone. Run it again to remake them; the
# output is bit-exact for one ffmpeg build. Usage: make-samples.sh [folder]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$top/resources/program-folder/Samples}
ffmpeg=${FFMPEG:-ffmpeg}
mkdir -p "$out"

# clip NAME SECONDS VIDEO-SOURCE AUDIO-SOURCE
clip() {
    local name=$1 seconds=$2 video=$3 audio=$4
    "$ffmpeg" -hide_banner -loglevel error -nostdin -y \
        -f lavfi -i "$video" -f lavfi -i "$audio" -t "$seconds" \
        -map 0:v -map 1:a -map_metadata -1 -fflags +bitexact -flags:v +bitexact -flags:a +bitexact \
        -c:v libvpx-vp9 -b:v 100k -deadline good -cpu-used 4 -row-mt 0 -threads 1 -g 60 \
        -c:a libopus -b:a 24k -ac 1 \
        -f webm "file:$out/$name"
}

clip "Test Pattern.webm" 4 "testsrc2=size=320x240:rate=15" "sine=frequency=440:sample_rate=48000"
clip "Colour Bars.webm" 3 "smptebars=size=320x240:rate=15" "sine=frequency=1000:sample_rate=48000:beep_factor=4"
clip "Mandelbrot.webm" 3 "mandelbrot=size=320x240:rate=15" "sine=frequency=220:sample_rate=48000"

du -cb "$out"/*.webm
