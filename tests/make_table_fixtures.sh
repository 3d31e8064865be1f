#!/usr/bin/env bash
# Draws the table test pages under tests/testdata (needs Debian's imagemagick
# and fonts-dejavu). The images are kept in the repo; run this again only to
# change them.
set -euo pipefail
cd "$(dirname "$0")/.."
out=tests/testdata
fonts=/usr/share/fonts/truetype/dejavu
sans=$fonts/DejaVuSans.ttf
serif=$fonts/DejaVuSerif.ttf
png=(-colorspace Gray -depth 8 -define png:exclude-chunks=date,time,tIME,zTXt,tEXt)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# text X Y WORDS: one -annotate at the baseline-ish point X,Y.
text() { printf -- '-annotate +%d+%d "%s" ' "$1" "$2" "$3"; }
# hline Y X1 X2 / vline X Y1 Y2: a rule 3 pixels wide.
hline() { printf -- '-draw "rectangle %d,%d %d,%d" ' "$2" "$1" "$3" "$(($1 + 2))"; }
vline() { printf -- '-draw "rectangle %d,%d %d,%d" ' "$1" "$2" "$(($1 + 2))" "$3"; }
draw() {  # draw OUT WIDTH HEIGHT COMMANDS
  eval convert -size "$2x$3" xc:white -fill black -font "$sans" -pointsize 30 \
    "$4" "${png[@]}" "$1"
}

# A ruled 4x3 table whose header cell "Quarter sales" spans two columns: no
# rule parts them in the header row.
cmds="$(hline 100 100 1000) $(hline 180 100 1000) $(hline 260 100 1000)"
cmds+="$(hline 340 100 1000) $(hline 420 100 1000)"
cmds+="$(vline 100 100 422) $(vline 400 100 422) $(vline 1000 100 422)"
cmds+="$(vline 700 180 422)"
cmds+="$(text 130 152 Item) $(text 430 152 'Quarter sales')"
for row in "Bread 45 50" "Milk 30 32" "Cheese 120 118"; do
  set -- $row; y=$((152 + 80 * ${n:-1})); n=$((${n:-1} + 1))
  cmds+="$(text 130 $y "$1") $(text 430 $y "$2") $(text 730 $y "$3")"
done
draw $out/table_ruled_merged.png 1100 520 "$cmds"

# three_columns X2 ROW...: a borderless table's rows of three cells, one
# word each, from y=140 a row every 60 pixels, its columns at x=120, X2 and
# 880.
three_columns() {
  local x2=$1 y=140 row
  shift
  for row in "$@"; do
    set -- $row
    text 120 $y "$1"; text "$x2" $y "$2"; text 880 $y "$3"
    y=$((y + 60))
  done
}

# A borderless 5x3 table: columns kept apart by white space only.
draw $out/table_borderless.png 1200 520 "$(three_columns 520 "City Population Area" \
  "Oslo 709000 454" "Bergen 291000 465" "Tromso 77000 2521" "Bodo 53000 1395")"

# A borderless table in which "—" stands for none: the engine's layout drops
# a dash alone in its cell as a speck, and the column of a row's only figure
# with it.
draw $out/table_dashes.png 1200 460 "$(three_columns 620 "Показатель 2022 2023" \
  "Выручка 1250 —" "Прибыль — 310" "Долг — —" "Штат 42 45")"

# A bank window: its menu down the left, a line every 64 pixels, and beside
# it the payments and their sums, a row every 78. Some of their lines meet on
# a row, and the menu lines up with the payments' columns by chance.
cmds=""
y=140
for item in Home Payments Transfers History Deposits Loans Settings; do
  cmds+="$(text 40 $y $item) "; y=$((y + 64))
done
y=140
for row in "Payee Sum" "Grocer 1256.90" "Taxi 486.00" "Pharmacy 742.50" "Power 3418.26" \
           "Salary 85000.00"; do
  set -- $row
  cmds+="$(text 420 $y "$1") $(text 900 $y "$2") "; y=$((y + 78))
done
draw $out/table_beside_menu.png 1200 620 "$cmds"

# A blank ruled form: a 3x3 grid with nothing written in it.
cmds=""
for y in 100 200 300 400; do cmds+="$(hline $y 100 900) "; done
for x in 100 366 633 900; do cmds+="$(vline $x 100 402) "; done
draw $out/table_blank_form.png 1000 500 "$cmds"

# Paragraph, ruled table, paragraph.
convert -background white -fill black -font "$serif" -pointsize 30 -size 1100x \
  caption:"The figures below were checked against the spring inventory before the report was sent." \
  "$tmp/p1.png"
convert -background white -fill black -font "$serif" -pointsize 30 -size 1100x \
  caption:"All counts agree with the accounts, and no further checks are planned this year." \
  "$tmp/p2.png"
cmds="$(hline 40 40 1000) $(hline 110 40 1000) $(hline 180 40 1000) $(hline 250 40 1000)"
cmds+="$(vline 40 40 252) $(vline 520 40 252) $(vline 1000 40 252)"
cmds+="$(text 70 88 Warehouse) $(text 550 88 Boxes)"
cmds+="$(text 70 158 North) $(text 550 158 340)"
cmds+="$(text 70 228 South) $(text 550 228 275)"
draw "$tmp/t.png" 1100 290 "$cmds"
convert "$tmp/p1.png" "$tmp/t.png" "$tmp/p2.png" -background white -splice 0x40 -append \
  -bordercolor white -border 100x80 "${png[@]}" $out/table_between_paragraphs.png

# A two-column article: two columns of running text side by side, which is
# prose, not a table.
convert -background white -fill black -font "$serif" -pointsize 26 -size 620x \
  caption:"Northern shipping grew steadily through the year, helped by a mild winter and by the new port at the mouth of the river. Costs stayed close to the plan agreed in spring, although fuel prices rose twice in the autumn and the fleet was smaller than expected after two ships went in for repairs." \
  "$tmp/c1.png"
convert -background white -fill black -font "$serif" -pointsize 26 -size 620x \
  caption:"The southern routes told a different story. Demand fell early in the summer when two large customers moved their orders inland, and the routes only recovered in the last weeks of the year, when a new contract with a timber firm filled the ships that had been waiting in port." \
  "$tmp/c2.png"
convert "$tmp/c1.png" "$tmp/c2.png" -background white -splice 80x0 +append \
  -bordercolor white -border 100x100 "${png[@]}" $out/two_column_article.png

# A table ruled only above, under its header and below, its columns far
# apart, in a serif face: the engine's own layout reads the first two columns
# and passes over the other two altogether.
cmds="$(hline 150 120 1400) $(hline 217 120 1400) $(hline 529 120 1400)"
y=200
for row in "Region Stock Sold Left" "North 120 80 40" "South 95 61 34" "East 14 9 15" \
           "West 230 200 30" "Total 659 420 239"; do
  set -- $row
  cmds+="$(text 150 $y "$1") $(text 600 $y "$2") $(text 900 $y "$3") $(text 1200 $y "$4")"
  y=$((y + 60))
done
eval convert -size 1500x700 xc:white -fill black -font "$serif" -pointsize 34 \
  "$cmds" "${png[@]}" $out/table_rules_above_below.png

# An invoice's table ruled in hairlines, photographed a little askew: once
# the page is straightened its rules are grey pieces of what was found on the
# tilted page, which neither give the grid nor are wiped (and read as "|").
# Drawn smaller, its columns of lone figures are passed over by the engine's
# layout and must be read where they stand.
hairline_invoice() {  # hairline_invoice POINTSIZE SCALE DEGREES OUT
  local size=$1 scale=$2 degrees=$3 file=$4 cmds="" words="" y=258
  for x in 50 100 610 750 830 1010; do cmds+="-draw 'line $x,230 $x,406' "; done
  for y0 in 230 274 318 362 406; do cmds+="-draw 'line 50,$y0 1010,$y0' "; done
  for row in "No Item Qty Unit Price" "1 Laptop 2 pcs 78500" "2 Monitor 4 pcs 18990" \
             "3 Setup 6 hrs 2500"; do
    set -- $row
    words+="$(text 60 $y "$1") $(text 110 $y "$2") $(text 620 $y "$3") $(text 760 $y "$4")"
    words+="$(text 840 $y "$5")"
    y=$((y + 44))
  done
  eval convert -size 1060x460 xc:white -stroke black "$cmds" -stroke none -fill black \
    -font "$sans" -pointsize "$size" "$words" -background white -rotate "$degrees" \
    -resize "$scale" -quality 70 -colorspace Gray -strip "$file"
}
hairline_invoice 26 100% 1.5 $out/table_tilted_hairlines.jpg
hairline_invoice 22 75% 1.5 $out/table_tilted_small.jpg
# Tilted by 3 degrees its rules are steps of pieces too short to be rules at
# all: the grid is found only once the page is straight.
hairline_invoice 26 100% 3 $out/table_tilted_3.jpg

# A warranty card's ruled table of names and values, photographed in
# perspective on grey paper in dim light: straightened, its rules still lean
# by more than they are thick, and its paper is greyer than a turned
# hairline on white.
cmds=""
for y in 60 130 200 270 340 410; do cmds+="$(hline $y 60 1240) "; done
for x in 60 520 1240; do cmds+="$(vline $x 60 412) "; done
y=108
for row in "Модель|VC-420 Cyclone" "Серийный номер|VC420-2311-087345" \
           "Дата продажи|02.02.2024" "Продавец|ООО «ТехноДом»" "Гарантийный срок|24 месяца"; do
  cmds+="$(text 85 $y "${row%%|*}") $(text 545 $y "${row#*|}") "; y=$((y + 70))
done
draw "$tmp/card.png" 1300 470 "$cmds"
convert -size 1600x1000 -seed 3 plasma:fractal -blur 0x25 -colorspace gray \
  +level-colors 'gray50','gray80' "$tmp/desk.png"
convert "$tmp/card.png" +level 0,74% -alpha set -virtual-pixel transparent \
  -define distort:viewport=1600x1000+0+0 -distort Perspective \
  "0,0 140,230  1299,0 1440,171  1299,469 1470,663  0,469 150,700" +repage "$tmp/card_warped.png"
convert "$tmp/desk.png" "$tmp/card_warped.png" -compose over -composite -blur 0x0.8 \
  -seed 5 -attenuate 0.4 +noise Gaussian -colorspace gray -quality 80 -strip \
  $out/table_card_photo.jpg

# A till slip: an item's name on a line of its own, then its count times its
# price and, flush right, its sum, in line with the sums of the items that
# fit on one line. Its lines, not a table of names and sums.
slip=("ООО «ПРОДУКТЫ»" "КАССОВЫЙ ЧЕК" "Молоко 3,2% 930 мл" "  2 x 89.90|=179.80"
      "Хлеб Бородинский|=54.00" "Яблоки Гала, кг" "  1.245 x 149.90|=186.63"
      "Кофе молотый 250 г|=389.00" "Бананы, кг" "  0.870 x 119.00|=103.53"
      "ИТОГ|=912.96" "СПАСИБО ЗА ПОКУПКУ!")
cmds="" y=70
for line in "${slip[@]}"; do
  left=${line%%|*} name=${line%%|*}
  name=${name#"${name%%[! ]*}"}
  cmds+="-gravity NorthWest $(text $((40 + 16 * (${#left} - ${#name}))) $y "$name") "
  [[ $line == *"|"* ]] && cmds+="-gravity NorthEast $(text 40 $y "${line#*|}") "
  y=$((y + 44))
done
eval convert -size 640x$((y + 20)) xc:white -fill black -font "$sans" \
  -pointsize 26 "$cmds" "${png[@]}" $out/till_slip.png
# The same slip photographed held at a slant on a dark table: its few short
# lines on a dark ground leave Leptonica less sure of the tilt than it asks
# to be before turning a page, though the tilt is plain; read as it lay, the
# sums fell on the lines above their items'.
convert $out/till_slip.png -bordercolor white -border 30 -background gray15 -rotate -5 \
  -gravity center -extent 1100x1100 -colorspace gray -quality 85 -strip $out/till_slip_tilted.jpg

# A till slip whose items fit a line each: name, count times price, and
# the sum flush right, then the totals. Its lines line up as a table's rows
# would; read as one, its head and foot came out before its items.
slip=("СТРОЙМАРКЕТ «ГВОЗДЬ»" "Продажа № 88-2071" "Дюбель 6х40 уп.50|1 x 78.00|78.00"
      "Кабель ВВГ 3х2,5 м|15 x 94.60|1419.00" "Валик 250 мм|1 x 315.00|315.00"
      "Скотч малярный|2 x 119.00|238.00" "ИТОГО||2050.00" "Оплата картой||2050.00"
      "Обмен и возврат в течение 14 дней")
cmds="" y=70
for line in "${slip[@]}"; do
  IFS='|' read -r name count sum <<< "$line"
  cmds+="-gravity NorthWest $(text 40 $y "$name") "
  [ -n "$count" ] && cmds+="$(text 420 $y "$count") "
  [ -n "$sum" ] && cmds+="-gravity NorthEast $(text 40 $y "$sum") "
  y=$((y + 44))
done
eval convert -size 820x$((y + 20)) xc:white -fill black -font "$sans" \
  -pointsize 26 "$cmds" "${png[@]}" $out/till_slip_one_line.png

# A leaflet in two columns: the right one's text and, at its foot, the
# kettle's specifications, label and value, on the rows of the left one's
# last lines. The left column is no column of that table, nor are its lines
# above it the table's header.
left=("Check that the mains voltage matches" "the label before the first use." \
      "Never switch the kettle on empty and" "never fill it above the MAX mark." \
      "Keep children away from the kettle" "while the water boils, and for a minute after." \
      "Before the first use" "boil water twice and pour it out." "Take off all the stickers." \
      "Keep this leaflet at hand.")
right=("Descale the kettle once a month" "with water and citric acid, then" \
       "rinse it well with clean water.")
specs=("Power|2200 W" "Volume|1700 ml" "Voltage|230 V" "Cord|75 cm" "Weight|1.1 kg")
cmds="$(text 760 284 Specifications)"
for k in "${!left[@]}"; do cmds+="$(text 60 $((100 + 46 * k)) "${left[k]}")"; done
for k in "${!right[@]}"; do cmds+="$(text 760 $((123 + 46 * k)) "${right[k]}")"; done
for k in "${!specs[@]}"; do
  y=$((330 + 46 * k))
  cmds+="$(text 760 $y "${specs[k]%|*}") $(text 1100 $y "${specs[k]#*|}")"
done
eval convert -size 1400x600 xc:white -fill black -font "$sans" -pointsize 26 \
  "$cmds" "${png[@]}" $out/table_beside_other_column.png
