#!/bin/sh
# Redraws the application icons (ImageMagick 6 and Python 3): a rounded square in the
# studio's blue with a white "T". Run from the repository root.
set -eu
dir=icons
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

convert -size 1024x1024 gradient:'#5868E8'-'#2B3596' \
    \( -size 1024x1024 xc:black -fill white -draw 'roundrectangle 48,48 975,975 210,210' \) \
    -alpha off -compose CopyOpacity -composite \
    -fill white -draw 'roundrectangle 272,256 752,386 44,44' \
    -draw 'roundrectangle 447,256 577,780 44,44' -depth 8 "$tmp/master.png"

for size in 16 32 48 64 128 256 512 1024; do
    convert "$tmp/master.png" -filter Lanczos -resize "${size}x${size}" -depth 8 -strip \
        "PNG32:$tmp/$size.png"
done
cp "$tmp/32.png" "$dir/32x32.png"
cp "$tmp/128.png" "$dir/128x128.png"
cp "$tmp/256.png" "$dir/128x128@2x.png"
convert "$tmp/16.png" "$tmp/32.png" "$tmp/48.png" "$tmp/64.png" "$tmp/128.png" "$tmp/256.png" \
    "$dir/icon.ico"

# An icns file is a list of typed chunks; these chunk types hold PNG data.
python3 - "$tmp" "$dir/icon.icns" <<'PY'
import struct, sys
tmp, out = sys.argv[1], sys.argv[2]
chunks = b""
for kind, size in ((b"icp4", 16), (b"icp5", 32), (b"icp6", 64), (b"ic07", 128),
                   (b"ic08", 256), (b"ic09", 512), (b"ic10", 1024)):
    data = open(f"{tmp}/{size}.png", "rb").read()
    chunks += kind + struct.pack(">I", len(data) + 8) + data
open(out, "wb").write(b"icns" + struct.pack(">I", len(chunks) + 8) + chunks)
PY
