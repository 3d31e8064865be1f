#!/usr/bin/env bash
# Draws the test pages under tests/testdata and the sample page under samples/.
# The images are kept in the repo; run this again (needs Debian's imagemagick
# and fonts-dejavu) only to change them.
set -euo pipefail
cd "$(dirname "$0")/.."
out=tests/testdata
fonts=/usr/share/fonts/truetype/dejavu
serif=$fonts/DejaVuSerif.ttf
sans=$fonts/DejaVuSans.ttf
png=(-colorspace Gray -depth 8 -define png:exclude-chunks=date,time,tIME,zTXt,tEXt)

# paragraph FILE WIDTH FONT SIZE TEXT: one wrapped paragraph on white.
paragraph() {
  convert -background white -fill black -font "$3" -pointsize "$4" \
    -size "$2"x -interline-spacing 8 caption:"$5" "$1"
}

# page OUT PARAGRAPH...: paragraphs stacked with a gap, a margin around.
page() {
  local dst=$1; shift
  convert "$@" -background white -splice 0x50 -append -bordercolor white \
    -border 120x100 "${png[@]}" "$dst"
}

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

paragraph "$tmp/en1.png" 1400 "$serif" 34 "The quarterly report shows that shipping volumes grew steadily across all northern routes, while costs stayed close to the figures planned in spring."
paragraph "$tmp/en2.png" 1400 "$serif" 34 "Please return the signed contract before the end of the month so that delivery can begin on schedule."
page $out/english_page.png "$tmp/en1.png" "$tmp/en2.png"

paragraph "$tmp/ru1.png" 1400 "$serif" 34 "Отчёт за квартал показывает, что объём перевозок уверенно рос на всех северных направлениях, а расходы остались близки к весеннему плану."
paragraph "$tmp/ru2.png" 1400 "$serif" 34 "Просим вернуть подписанный договор до конца месяца, чтобы поставки начались вовремя."
page $out/russian_page.png "$tmp/ru1.png" "$tmp/ru2.png"

paragraph "$tmp/s1.png" 1400 "$sans" 32 "Складская справка. Остатки товара на первое число месяца сверены с данными бухгалтерии; расхождений не найдено."
paragraph "$tmp/s2.png" 1400 "$sans" 32 "Warehouse note. Stock levels on the first of the month were checked against the accounts; no differences were found."
page samples/sample_page.png "$tmp/s1.png" "$tmp/s2.png"

convert -size 1200x900 xc:white "${png[@]}" $out/blank.png
head -c 300 $out/english_page.png > $out/truncated.png
printf 'This is a text file, not an image.\n' > $out/not_an_image.txt
