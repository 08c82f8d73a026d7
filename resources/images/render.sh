#!/bin/sh
# Renders the built-in picture strips (PNG, compiled into the program) from their SVG sources.
# Each strip has its own hand-tuned drawing per size; needs rsvg-convert (package librsvg2-bin).
set -eu
cd "$(dirname "$0")"
for svg in src/*.svg; do
    rsvg-convert -o "$(basename "$svg" .svg).png" "$svg"
done
