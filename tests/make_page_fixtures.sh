#!/usr/bin/env bash
# Draws the pages that test page preparation (tests/testdata/prep_*): one
# clean, upright, light page and the same page as people really hand it in —
# turned, tilted, dark, tiny on a screen, shaded, transparent, with an EXIF
# orientation, in HEIC, crossed by dashed rules. The images are kept in the
# repo; run this again (needs Debian's imagemagick with HEIC support,
# fonts-dejavu and python3-pil) only to change them. The text of the page is in
# prep_page.txt, which the tests compare against. Seven images come from our
# own test pages and are kept as they are, their text beside them:
# prep_grainy_receipt.jpg (a till slip, its contrast stretched by the
# phone), prep_dim_form.jpg (a reader's form in poor light), and
# prep_soft_screen.jpg, prep_soft_large_screen.jpg (the same at twice its
# size) and prep_soft_dashboard.jpg (a settings page's and a shop's
# dashboard's screenshots softened by rescaling), prep_blurred_portal.jpg
# (a portal's screenshot blurred more), and prep_small_receipt_photo.jpg (a
# taxi receipt's photo shrunk to a third, a JPEG of 90).
set -euo pipefail
cd "$(dirname "$0")/.."
out=tests/testdata
sans=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
strip=(-define png:exclude-chunks=date,time,tIME,zTXt,tEXt -strip)
png=(-colorspace Gray -depth 8 "${strip[@]}")

lines=(
  "Please return the signed contract"
  "before the end of the month so that"
  "delivery can begin on schedule."
  "Просим вернуть подписанный договор"
  "до конца месяца, чтобы поставки"
  "начались вовремя."
)
printf '%s\n' "${lines[@]}" > $out/prep_page.txt
text=$(printf '%s\n' "${lines[@]}")

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# text SIZE OUT: the page's lines in black on white, x-height about
# SIZE * 0.55 pixels, with a margin of one line around.
text() {
  convert -background white -fill black -font "$sans" -pointsize "$1" \
    -interline-spacing "$(($1 / 3))" label:"$text" \
    -bordercolor white -border "$1" "${png[@]}" "$2"
}

text 40 $out/prep_clean.png                       # x-height 22 px
for angle in 90 180 270; do
  convert $out/prep_clean.png -rotate $angle "${png[@]}" $out/prep_turned_$angle.png
done
for angle in 5 12 15; do
  convert $out/prep_clean.png -background white -rotate $angle "${png[@]}" \
    $out/prep_tilted_$angle.png
done
# Photographed on its side and a little askew: its tilt can be measured only
# once it is upright.
convert $out/prep_tilted_5.png -rotate 90 "${png[@]}" $out/prep_turned_tilted.png

# Dark mode: light grey on near-black, as editors and phones draw it.
convert $out/prep_clean.png -negate +level 12%,86% "${png[@]}" $out/prep_dark.png

# A screenshot's text: drawn small (x-height 7 px) with its anti-aliasing,
# not shrunk from the big page.
text 13 $out/prep_small.png

# A phone's shadow: the light falls from full white on the left to a third
# of it on the right, so one global threshold cannot serve both sides.
read -r w h < <(identify -format '%w %h\n' $out/prep_clean.png)
convert -size "${h}x${w}" gradient:white-'#505050' -rotate 90 "$tmp/shade.png"
convert $out/prep_clean.png "$tmp/shade.png" -compose Multiply -composite \
  "${png[@]}" $out/prep_shadow.png
# The same shaded page photographed on a dark table, a little askew: the
# page's edge against the table is a sharp step beside the soft shade.
convert $out/prep_shadow.png -bordercolor '#3a2a20' -border 80 -background '#3a2a20' \
  -rotate 4 -quality 85 -strip $out/prep_shadow_table.jpg
# The clean page photographed small on a dark desk in poor light: the desk
# is most of the photo, and the grain of both was taken for the letters.
convert $out/prep_clean.png -bordercolor '#2f3b45' -border 120 -background '#2f3b45' -rotate 3 \
  \( +clone -sparse-color Barycentric '0,0 gray95 %w,0 white 0,%h gray55' \) \
  -compose multiply -composite -compose over -blur 0x1.1 -seed 3 -attenuate 0.5 +noise Gaussian \
  -colorspace gray -quality 45 -strip $out/prep_desk_photo.jpg

# A note photographed on dark cloth, in perspective, the light falling off
# across it: evening the light out lifted the cloth's weave into specks
# that were read as junk, for seconds.
convert -background white -fill black -font "$sans" -pointsize 30 -interline-spacing 10 \
  label:"$text" -bordercolor white -border 60 "$tmp/note.png"
convert -size 1400x1100 xc: -seed 7 +noise Random -colorspace gray -blur 0x0.8 \
  \( -size 1400x1100 -seed 7 plasma:fractal -blur 0x30 -colorspace gray \) \
  -compose overlay -composite +level-colors '#101218','#3b3e4c' "$tmp/cloth.png"
read -r w h < <(identify -format '%[fx:w-1] %[fx:h-1]\n' "$tmp/note.png")
convert "$tmp/note.png" -alpha set -virtual-pixel transparent \
  -define distort:viewport=1400x1100+0+0 -distort Perspective \
  "0,0 330,260  $w,0 1010,300  $w,$h 980,720  0,$h 300,690" +repage "$tmp/note_warped.png"
convert "$tmp/cloth.png" "$tmp/note_warped.png" -compose over -composite \
  \( -size 1100x1400 gradient:white-gray45 -rotate 90 \) -compose multiply -composite \
  -blur 0x1 -seed 8 -attenuate 0.45 +noise Gaussian -colorspace gray -quality 60 -strip \
  $out/prep_cloth_photo.jpg

# The same note on wood under light falling off from one corner to the
# other: the lit wood is as light as the note, and its grain outnumbers
# the letters, which were measured by the grain, enlarged fourfold and
# read as junk, for two minutes.
convert -size 1400x56 xc: -seed 4 +noise Random -colorspace gray -resize 1400x1100\! -blur 0x1.5 \
  \( -size 1400x1100 -seed 4 plasma:fractal -blur 0x20 -colorspace gray \) \
  -compose overlay -composite +level-colors '#8a6440','#d4b48a' "$tmp/wood.png"
convert "$tmp/wood.png" "$tmp/note_warped.png" -compose over -composite \
  \( -size 1400x1100 xc: -sparse-color Barycentric '0,0 white 1400,1100 gray22' \) \
  -compose multiply -composite -blur 0x1 -seed 8 -attenuate 0.5 +noise Gaussian -colorspace gray \
  -quality 66 -strip $out/prep_wood_photo.jpg

# The note typed on a till slip, crumpled, photographed on dark cloth: evened
# out, its creases leave the slip darker than evening out makes paper, and
# with the desk set to that paper the engine's threshold took the whole slip
# for ink and read nothing.
mono=/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf
convert -background '#f6f5f1' -fill '#2a2a2a' -font "$mono" -pointsize 22 -interline-spacing 14 \
  label:"$text" -bordercolor '#f6f5f1' -border 40x80 "$tmp/slip.png"
read -r w h < <(identify -format '%w %h\n' "$tmp/slip.png")
convert -size "${w}x$h" -seed 77 plasma:fractal -colorspace gray -blur 0x18 -auto-level \
  "$tmp/creases.png"
convert "$tmp/slip.png" "$tmp/creases.png" -define compose:args=5x7 -compose displace -composite \
  \( "$tmp/creases.png" -level 10%,90% -shade 120x45 -auto-level +level 62%,100% \) \
  -compose multiply -composite "$tmp/crumpled.png"
convert -size 1200x900 xc: -seed 9 +noise Random -colorspace gray -blur 0x0.8 \
  \( -size 1200x900 -seed 9 plasma:fractal -blur 0x30 -colorspace gray \) \
  -compose overlay -composite +level-colors '#101218','#3b3e4c' "$tmp/cloth_dark.png"
convert "$tmp/crumpled.png" -alpha set -virtual-pixel transparent \
  -define distort:viewport=1200x900+0+0 -distort Perspective \
  "0,0 207,198  $((w - 1)),0 943,134  $((w - 1)),$((h - 1)) 1022,699  0,$((h - 1)) 228,769" \
  +repage "$tmp/slip_warped.png"
convert "$tmp/cloth_dark.png" \( "$tmp/slip_warped.png" -background black -shadow 60x10+8+10 \) \
  "$tmp/slip_warped.png" -background none -layers flatten \
  \( -size 1200x900 gradient:white-gray60 \) -compose multiply -composite -blur 0x0.9 -seed 8 \
  -attenuate 0.7 +noise Gaussian -colorspace gray -quality 60 -strip $out/prep_crumpled_photo.jpg

# The note on a till slip on a desk, a shadow falling across the slip's
# top right corner: the shaded paper sank under the one threshold between
# desk and paper, and its words were wiped with the desk.
convert -background '#f4f3ee' -fill '#303030' -font "$mono" -pointsize 24 -interline-spacing 14 \
  label:"$text" -bordercolor '#f4f3ee' -border 40x60 "$tmp/slip_flat.png"
convert -size 1000x700 xc:'#807060' -seed 5 -attenuate 0.3 +noise Gaussian "$tmp/desk_lit.png"
convert -size 1000x700 xc:white -fill black -draw "ellipse 950,60 420,260 0,360" -blur 0x90 \
  +level 25%,100% "$tmp/corner_shadow.png"
convert "$tmp/desk_lit.png" \( "$tmp/slip_flat.png" -background '#807060' -rotate 3 \) \
  -gravity center -compose over -composite "$tmp/corner_shadow.png" -compose multiply -composite \
  -blur 0x0.8 -seed 8 -attenuate 0.6 +noise Gaussian -colorspace gray -quality 70 -strip \
  $out/prep_shaded_slip.jpg

# slip_on_desk INK DEGREES GRAIN OUT: the note typed in INK on a slip lying
# on a dark desk, turned by DEGREES, photographed in poor light with GRAIN
# by a phone that stretched its contrast.
slip_on_desk() {
  convert -background '#f2f1ec' -fill "$1" -font "$mono" -pointsize 20 -interline-spacing 14 \
    label:"$text" -bordercolor '#f2f1ec' -border 40x80 "$tmp/slip_on_desk.png"
  convert "$tmp/slip_on_desk.png" -background '#3a3a3a' -rotate "$2" -bordercolor '#3a3a3a' \
    -border 150 \( +clone -sparse-color Barycentric '0,0 white %w,%h gray70' \) \
    -compose multiply -composite -seed 5 -attenuate "$3" +noise Gaussian -colorspace gray \
    -normalize -quality 80 -strip "$4"
}
# In grey: the desk's grain, its darkest specks clipped to black, passed
# for light letters on a dark ground, outnumbering the slip's dark ones,
# and the page was read as white print on a picture, all junk.
slip_on_desk '#606060' 2 1.2 $out/prep_grainy_desk.jpg
# In a lighter grey, held 6 degrees askew: straightened, its corners came
# in white beside paper the grain left grey, a third grey that drew the
# engine's threshold into the paper, and the whole slip was taken for ink:
# an empty page.
slip_on_desk '#707070' 6 0.8 $out/prep_grainy_askew.jpg

# A slide: the note in light serif print on a dark textured panel with a
# light strip at its foot, exported at twice a screen's size (x-height
# about 42 px). The strip and the texture's specks made the one threshold
# seem to take paper for ink, and the slide, evened out as paper, read as
# junk.
serif=/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf
convert -background black -fill white -font "$serif" -pointsize 40 -interline-spacing 14 \
  label:"$text" -bordercolor black -border 60 -resize 200% -blur 0x0.7 "$tmp/slide_print.png"
read -r w h < <(identify -format '%w %h\n' "$tmp/slide_print.png")
convert -size "${w}x$h" xc: -seed 11 +noise Random -colorspace gray -blur 0x8 -auto-level \
  +level-colors '#202020','#606060' "$tmp/slide_panel.png"
convert "$tmp/slide_panel.png" "$tmp/slide_print.png" -compose lighten -composite \
  -fill '#f4f4f4' -draw "rectangle 0 $((h * 88 / 100)) $w $h" -attenuate 0.3 -seed 12 \
  +noise Gaussian -colorspace gray -quality 70 -strip $out/prep_dark_slide.jpg

# A medicine's label in English photographed upside down: read as it lay,
# its letters passed for junk of both scripts with a mean confidence (58
# to 64) too good to be taken for a turned page's.
label_lines=("Take ONE tablet TWICE a day with food." "Swallow whole with a glass of water."
             "Do not take more than the dose shown."
             "Keep out of the sight and reach of children." "Store below 25 C in a dry place.")
printf '%s\n' "${label_lines[@]}" > $out/prep_label_upside_down.txt
convert -background '#f7f6f2' -fill '#202020' -font "$sans" -pointsize 28 -interline-spacing 8 \
  label:"$(printf '%s\n' "${label_lines[@]}")" -bordercolor '#f7f6f2' -border 40 -rotate 180 \
  -bordercolor '#8a8680' -border 60 -blur 0x1.0 -attenuate 0.5 +noise Gaussian -colorspace gray \
  -quality 60 -strip $out/prep_label_upside_down.jpg

# Black text on a fully transparent page: without laying it on white first
# the whole page reads black on black. Written as RGBA and as grey + alpha.
convert $out/prep_clean.png -alpha copy -channel A -negate +channel \
  -fill black -colorize 100 "${strip[@]}" -define png:color-type=6 \
  $out/prep_transparent_rgba.png
convert $out/prep_clean.png -alpha copy -channel A -negate +channel \
  -fill black -colorize 100 "${strip[@]}" -define png:color-type=4 \
  $out/prep_transparent_grey.png

# A photo as a phone stores it: pixels sideways, an EXIF tag saying how to
# turn them (6: turn 90 degrees clockwise to view). And one stored
# transposed (tag 5: mirrored and sideways), which no orientation guess
# from the text can undo: only the tag can.
exif_jpeg() {  # exif_jpeg SOURCE ORIENTATION OUT
  python3 - "$1" "$2" "$3" <<'PY'
import struct, sys
jpeg = open(sys.argv[1], "rb").read()
# Big-endian TIFF header, one IFD with one entry: Orientation (0x0112), SHORT.
tiff = b"MM\0*" + struct.pack(">IHHHIHHI", 8, 1, 0x0112, 3, 1, int(sys.argv[2]), 0, 0)
app1 = b"Exif\0\0" + tiff
open(sys.argv[3], "wb").write(jpeg[:2] + b"\xff\xe1" + struct.pack(">H", len(app1) + 2)
                              + app1 + jpeg[2:])
PY
}
convert $out/prep_clean.png -rotate 270 -quality 85 -strip "$tmp/sideways.jpg"
exif_jpeg "$tmp/sideways.jpg" 6 $out/prep_exif.jpg
convert $out/prep_clean.png -transpose -quality 85 -strip "$tmp/transposed.jpg"
exif_jpeg "$tmp/transposed.jpg" 5 $out/prep_exif_transposed.jpg
# The same as HEIC, the tag replaced by HEIF's own rotation.
convert $out/prep_clean.png -quality 50 -strip $out/prep_clean.heic 2>/dev/null \
  || echo "no HEIC encoder: prep_clean.heic left as it was" >&2
# A grey bitmap as ImageMagick and old Windows tools write it: run-length
# encoded, which Leptonica does not read.
convert $out/prep_clean.png -compress RLE bmp3:$out/prep_clean_rle.bmp
# A shop's product page: beside the picture's panel, the price in print
# twice the size of the text, the old price struck through and a badge. The
# engine's layout passes over the price, too large to be a letter of the
# page's; read again, it is "3 490".
dejavu=/usr/share/fonts/truetype/dejavu
convert -size 1280x560 xc:white -fill '#eef3f5' -draw "roundrectangle 32,40 452,460 16,16" \
  -fill '#a9c3cc' -draw "circle 242,250 242,140" \
  -fill '#222222' -font $dejavu/DejaVuSans-Bold.ttf -pointsize 22 \
  -annotate +488+70 "Электрический чайник Polaris, 1,7 л" \
  -font $dejavu/DejaVuSans.ttf -pointsize 13 -fill '#555555' \
  -annotate +488+100 "Рейтинг 4,7 · 318 отзывов · Артикул 7740215" \
  -font $dejavu/DejaVuSans-Bold.ttf -fill '#222222' -pointsize 30 -annotate +488+160 "3 490 ₽" \
  -font $dejavu/DejaVuSans.ttf -pointsize 16 -fill '#999999' -annotate +614+160 "4 290 ₽" \
  -draw "line 614,154 680,154" -fill '#e04020' -draw "roundrectangle 692,140 740,162 4,4" \
  -fill white -pointsize 12 -annotate +698+156 "−19%" \
  -fill '#e04020' -draw "roundrectangle 488,180 622,220 6,6" \
  -fill white -font $dejavu/DejaVuSans-Bold.ttf -pointsize 14 -annotate +515+206 "В корзину" \
  -font $dejavu/DejaVuSans.ttf -pointsize 13 -fill '#333333' \
  -annotate +488+250 "Курьером завтра, 18 мая — бесплатно от 3 000 ₽" \
  -annotate +488+272 "Самовывоз из 46 пунктов выдачи, сегодня после 16:00" \
  -annotate +488+294 "Оплата картой или частями: 4 платежа по 873 ₽" \
  -annotate +488+340 "Стеклянная колба позволяет видеть, как закипает вода, а пять режимов" \
  -annotate +488+362 "нагрева подходят для зелёного и белого чая, кофе и детского питания." \
  "${strip[@]}" $out/prep_price_beside_picture.png
# A scanner's TIFF of two pages, the second blank: the first is read.
convert $out/prep_clean.png -compress LZW $out/blank.png -compress LZW $out/prep_two_pages.tif
# A HEIC file cut short: still "load fail", not a crash or an empty page.
head -c 3000 $out/prep_clean.heic > $out/prep_truncated.heic

# Receipt-style dashed and dotted rules between the lines.
read -r w h < <(identify -format '%w %h\n' $out/prep_clean.png)
step=$(( (h - 80) / ${#lines[@]} ))
rule() {  # rule LINE DASHES: a rule under the page's line number LINE
  local y=$(( 40 + $1 * step + 5 ))
  echo "stroke-dasharray $2 line 30,$y $((w - 30)),$y"
}
convert $out/prep_clean.png -fill none -stroke black -strokewidth 3 \
  -draw "$(rule 1 '14 8')" -draw "$(rule 3 '3 6')" -draw "$(rule 5 '14 8')" \
  "${png[@]}" $out/prep_dashed.png

# A slide's list: round and square bullets, which the engine alone reads as
# letters ("@", "Ш"). The items are in prep_bullets.txt.
items=(
  "Перспектива развития 1"
  "Second point of the plan"
  "Третий пункт списка"
  "Fourth item here"
)
printf '• %s\n' "${items[@]}" > $out/prep_bullets.txt
convert -size 900x300 xc:white -fill '#3333b2' -font "$sans" -pointsize 28 \
  -annotate +60+60 "$(printf '%s  %s\n' "●" "${items[0]}" "■" "${items[1]}" \
                      "●" "${items[2]}" "■" "${items[3]}")" \
  "${png[@]}" $out/prep_bullets.png
# The same list with the small text bullet "•", which the engine reads as
# nothing at all.
convert -size 900x300 xc:white -fill '#3333b2' -font "$sans" -pointsize 28 \
  -annotate +60+60 "$(printf '•  %s\n' "${items[@]}")" \
  "${png[@]}" $out/prep_bullets_small.png

# Dark and light on one page: a dark banner over the text and a dark panel
# beside it, whose lines run into the text's lines. The engine turns the
# banner's line itself but, left alone, passes over the panel. The page's
# text, in reading order, is in prep_mixed.txt.
banner="Quarterly report — Квартальный отчёт"
panel=("Dark panel" "Тёмная панель" "light text")
printf '%s\n' "$banner" "${lines[0]}" "${lines[1]}" "${lines[3]}" "${lines[4]}" \
  "${panel[@]}" > $out/prep_mixed.txt
convert -size 1300x560 xc:white -font "$sans" \
  -fill '#1f2a44' -draw "rectangle 0,0 1300,120" \
  -fill white -pointsize 40 -annotate +40+78 "$banner" \
  -fill black -annotate +40+200 "$(printf '%s\n' "${lines[0]}" "${lines[1]}" "${lines[3]}" "${lines[4]}")" \
  -fill '#1f2a44' -draw "rectangle 900,160 1300,560" \
  -fill white -pointsize 32 -annotate +930+240 "$(printf '%s\n' "${panel[@]}")" \
  "${png[@]}" $out/prep_mixed.png

# A phone's chat: white text on mid-tone blue bubbles between other
# bubbles, and a grey time stamp; in light mode (dark text on light grey
# bubbles) and in dark mode (white text on dark grey ones, on black, not
# dark enough all over to be turned as a whole). Its text is in
# prep_chat.txt.
chat=("Привет! Ты получил договор?" "Signed it yesterday evening"
      "Отлично, отправь скан сегодня" "Sure, sending it after lunch" "12:45")
printf '%s\n' "${chat[@]}" > $out/prep_chat.txt
chat_page() {  # chat_page GROUND BUBBLE BUBBLE_TEXT OUT
  convert -size 750x600 "xc:$1" -font "$sans" -pointsize 26 \
    -fill "$2" -draw "roundrectangle 20,40 500,130 25,25" \
    -fill "$3" -annotate +40+95 "${chat[0]}" \
    -fill '#0b93f6' -draw "roundrectangle 230,160 730,250 25,25" \
    -fill white -annotate +250+215 "${chat[1]}" \
    -fill "$2" -draw "roundrectangle 20,280 560,370 25,25" \
    -fill "$3" -annotate +40+335 "${chat[2]}" \
    -fill '#0b93f6' -draw "roundrectangle 180,400 730,490 25,25" \
    -fill white -annotate +200+455 "${chat[3]}" \
    -fill '#8e8e93' -pointsize 20 -annotate +320+540 "${chat[4]}" \
    "${png[@]}" "$4"
}
chat_page white '#e5e5ea' black $out/prep_chat.png
chat_page black '#3a3a3c' white $out/prep_chat_dark.png

# Russian references, where reading both languages at once turns a Russian
# abbreviation into Latin letters: "проф." into "Npod." at the larger size,
# "СПб." into "CN6." at the smaller. English names in Russian text stay as
# they are. Their text is in prep_references.txt.
references=(
  "Иванов И. И. Основы учёта. — М.: Наука, 2001. — 210 с."
  "Петров П. П. Отчёт за год / под ред. проф. С. С. Сидорова. — СПб., 1999 г."
  "Рецензент: проф., к.т.н. А. Б. Смирнов, г. Москва, 12 янв. 2003 г."
  "Сборник статей. — Т. 2. — Новосибирск: Изд-во СО РАН, 2005. — 96 с."
  "Текст набран в LaTeX и Word, расчёт в Excel, пакет STATISTICA, tg x."
)
printf '%s\n' "${references[@]}" > $out/prep_references.txt
for size in 14 24; do
  convert -background white -fill black -font "$sans" -pointsize $size \
    label:"$(printf '%s\n' "${references[@]}")" -bordercolor white -border 20 \
    "${png[@]}" $out/prep_references_$size.png
done

# A slide under a title bar of one dark colour, light title on it: one
# sharp edge across the page, which is no uneven light to even out (that
# turned the bar as light as the title). Its text is in prep_title_bar.txt.
slide=("Quarterly results — итоги" "Выборка: 120 предприятий" "Рост выручки на 14%"
       "Export share grew to 31%")
printf '%s\n' "${slide[@]}" > $out/prep_title_bar.txt
convert -size 1280x720 xc:white -fill '#1f3864' -draw "rectangle 0,0 1280,110" \
  -font "$sans" -fill white -pointsize 40 -annotate +60+72 "${slide[0]}" \
  -fill '#222222' -pointsize 28 -annotate +80+200 "$(printf '%s\n' "${slide[@]:1}")" \
  "${png[@]}" $out/prep_title_bar.png

# A book page photographed under a lamp: the paper darkens towards the
# corners, and the page lies tilted on a dark table. Straightened, its
# white corners moved the page's threshold above the darker paper, and the
# corners' text was lost in black. Its text is in prep_vignette.txt.
serif=/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf
book=("Глава вторая" "" "К вечеру ветер стих, и над полем поднялся"
      "лёгкий туман. Дорога шла вдоль реки, мимо"
      "старой мельницы и пустых огородов, к самому"
      "краю деревни, где горел одинокий фонарь." ""
      "The letter arrived on a grey Tuesday morning,"
      "folded twice and sealed with blue wax; nobody"
      "in the house could say who had sent it.")
printf '%s\n' "${book[@]}" | grep -v '^$' > $out/prep_vignette.txt
convert -size 1000x1300 'xc:#f5f0e6' -font "$serif" -pointsize 32 -fill '#222222' \
  -interline-spacing 22 -annotate +90+140 "$(printf '%s\n' "${book[@]}")" \
  \( -size 1000x1300 radial-gradient:white-'#8a8070' \) -compose multiply -composite \
  -compose Over -background '#303030' -rotate -3 -resize 70% "${png[@]}" \
  $out/prep_vignette.png
# The same photo taken on its side: straightened once upright, its corners
# must not be lost then either. Its text is in prep_vignette_turned.txt.
convert $out/prep_vignette.png -rotate 90 "${png[@]}" $out/prep_vignette_turned.png
cp $out/prep_vignette.txt $out/prep_vignette_turned.txt
# The same book's text photographed on its side, in perspective, under a
# lamp and a little blurred: the engine reads it down the page well enough
# not to seem turned, but in pieces and out of order. Its text is in
# prep_book_sideways.txt.
cp $out/prep_vignette.txt $out/prep_book_sideways.txt
convert -size 1000x900 'xc:#f5f0e6' -font "$serif" -pointsize 30 -fill '#222222' \
  -interline-spacing 20 -annotate +90+120 "$(printf '%s\n' "${book[@]}")" \
  \( -size 900x1000 gradient:white-'#9a9080' -rotate 90 \) -compose multiply -composite \
  -compose over -virtual-pixel background -background '#303030' \
  -distort Perspective "0,0 40,20  1000,0 960,0  0,900 0,900  1000,900 1000,880" \
  -blur 0x0.7 -rotate 90 "${png[@]}" $out/prep_book_sideways.png

# A numbered list of references, its numbers in a gutter of their own: the
# engine takes the column of numbers for a line of sideways text ("a7 F YN
# P") and loses them all. Its text is in prep_numbered_list.txt.
items=("Соколов А. Н. Гражданское общество: монография. — М., 2009. — 218 с."
       "Гайдаенко Т. А. Маркетинговое управление. — М. : Эксмо, 2008. — 508 с."
       "Лермонтов М. Ю. Собрание сочинений: в 4 т. — М., 2009. — 4 т."
       "Управление бизнесом: сборник статей. — Н. Новгород, 2009. — 243 с."
       "Борозда И. В. Лечение повреждений таза. — Владивосток, 2009. — 195 с."
       "Маркетинговые исследования в строительстве. — Пермь, 2008. — 12 с.")
: > $out/prep_numbered_list.txt
annotations=()
for i in "${!items[@]}"; do
  y=$((80 + 50 * i))
  annotations+=(-annotate +60+$y "$((i + 1))." -annotate +110+$y "${items[$i]}")
  echo "$((i + 1)). ${items[$i]}" >> $out/prep_numbered_list.txt
done
convert -size 1500x400 xc:white -fill black -font "$serif" -pointsize 26 "${annotations[@]}" \
  "${png[@]}" $out/prep_numbered_list.png

# Buttons of both languages side by side, white on colour, over a line of
# each: text of two languages, where a misread word's script is told by the
# dictionaries alone. The engine reads "Buy" as "Виу" (and "now" as "пом",
# a word of the Russian dictionary, which stays).
convert -size 900x320 xc:white -fill '#ff6f00' -draw "roundrectangle 40,30 300,100 12,12" \
  -fill '#2e7d32' -draw "roundrectangle 340,30 700,100 12,12" -font "$sans" -fill white \
  -pointsize 28 -annotate +80+77 "Buy now" -annotate +370+77 "Оформить заказ" \
  -fill '#1565c0' -pointsize 24 -annotate +40+180 "Free delivery over 50 EUR" \
  -fill '#333333' -annotate +40+230 "Доставка бесплатно от 50 евро" \
  "${png[@]}" $out/prep_buttons.png

# A line cut from a phone photo of a page, the photographer's shadow over
# its left part, a little askew. The shadow is dark enough to pass for a
# dark band on the page as it came, yet holds dark letters, and once the
# light is evened out it is no dark area at all: turned around as a band,
# its letters were lost ("Отчёт по проекту" gone). Its text is in
# prep_shadow_strip.txt, and its words stand in the order they are printed
# though the engine reads the shadowed start late.
strip_line="Отчёт по проекту Alpha за 2024 год отправлен в Jira, ссылка есть в Confluence."
echo "$strip_line" > $out/prep_shadow_strip.txt
convert -size 1300x100 'xc:#eeeae0' -font "$serif" -pointsize 22 -fill '#222222' \
  -annotate +170+58 "$strip_line" \( -size 100x1300 gradient:gray50-white -rotate -90 \) \
  -compose multiply -composite -compose over -rotate 0.7 -gravity center \
  -crop 1300x56+0+0 +repage "${png[@]}" $out/prep_shadow_strip.png

# A mail client's window in three panes (folders, messages, the open
# message), kept apart only by hairlines too faint for the engine to see.
# Enlarged, it ran lines across the panes ("Ольга Миронова Вчера | | Please
# review the numbers before Friday.") and the panes' rows made a table.
# Its text, pane by pane, is in prep_mail_panes.txt.
bold=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
cat > "$tmp/mail.mvg" <<MVG
viewbox 0 0 1280 800
fill "#f3f4f6" stroke "none" stroke-width 1 rectangle 0,0 200,800
fill none stroke "#dddddd" stroke-width 1 line 560,0 560,800
fill none stroke "#dddddd" stroke-width 1 line 200,0 200,800
fill "#111111" stroke none font "$bold" font-size 20 text 20,40 "Почта"
fill "#dbe4f5" stroke "none" stroke-width 1 roundrectangle 8,68 192,100 6,6
fill "#222222" stroke none font "$sans" font-size 14 text 24,90 "Входящие"
fill "#555555" stroke none font "$sans" font-size 13 text 170,90 "12"
fill "#222222" stroke none font "$sans" font-size 14 text 24,124 "Отправленные"
fill "#222222" stroke none font "$sans" font-size 14 text 24,158 "Черновики"
fill "#555555" stroke none font "$sans" font-size 13 text 170,158 "2"
fill "#222222" stroke none font "$sans" font-size 14 text 24,192 "Спам"
fill "#222222" stroke none font "$sans" font-size 14 text 24,226 "Archive"
fill "#222222" stroke none font "$sans" font-size 14 text 24,260 "Корзина"
fill "#e8f0fe" stroke "none" stroke-width 1 rectangle 201,10 559,104
MVG
messages=("Иван Сидоров|10:42|Отчёт за март|Прикладываю таблицу с итогами,"
          "GitHub|09:15|[folioscan] New issue #214|A screenshot with a dark theme is"
          "Ольга Миронова|Вчера|Встреча в четверг|Давайте перенесём на 15:00, если"
          "Booking.com|11 мар|Ваше бронирование подтверждено|Отель Невский, 2 ночи, заезд 20"
          "Алексей|10 мар|Re: фотографии|Да, все дошли, спасибо!")
for i in "${!messages[@]}"; do
  IFS='|' read -r who when subject preview <<< "${messages[$i]}"
  y=$((40 + 96 * i))
  cat >> "$tmp/mail.mvg" <<MVG
fill "#111111" stroke none font "$bold" font-size 14 text 220,$y "$who"
fill "#777777" stroke none font "$sans" font-size 12 text 500,$y "$when"
fill "#222222" stroke none font "$sans" font-size 14 text 220,$((y + 24)) "$subject"
fill "#888888" stroke none font "$sans" font-size 13 text 220,$((y + 46)) "$preview"
fill none stroke "#eeeeee" stroke-width 1 line 210,$((y + 64)) 550,$((y + 64))
MVG
done
cat >> "$tmp/mail.mvg" <<MVG
fill "#111111" stroke none font "$bold" font-size 22 text 590,50 "Отчёт за март"
fill "#444444" stroke none font "$sans" font-size 13 text 590,85 "Иван Сидоров <ivan.sidorov@example.ru>"
fill "#777777" stroke none font "$sans" font-size 13 text 590,106 "Кому: мне · 12 марта 2024 г., 10:42"
fill "#222222" stroke none font "$sans" font-size 14 text 590,150 "Добрый день!"
fill "#222222" stroke none font "$sans" font-size 14 text 590,186 "Прикладываю таблицу с итогами за март. Выручка выросла на 8%,"
fill "#222222" stroke none font "$sans" font-size 14 text 590,210 "расходы остались на уровне февраля. Подробности во вложении."
fill "#222222" stroke none font "$sans" font-size 14 text 590,246 "Please review the numbers before Friday."
fill "#222222" stroke none font "$sans" font-size 14 text 590,282 "С уважением,"
fill "#222222" stroke none font "$sans" font-size 14 text 590,306 "Иван"
fill "#f5f5f5" stroke "#dddddd" stroke-width 1 roundrectangle 590,380 860,430 6,6
fill "#333333" stroke none font "$sans" font-size 13 text 605,411 "report_march.xlsx  84 КБ"
MVG
convert -size 1280x800 xc:white -draw "$(cat "$tmp/mail.mvg")" "${png[@]}" $out/prep_mail_panes.png

# The same window in a dark theme: its hairlines, twenty levels above the
# ground, are drawn for the engine, yet it still ran the list's dates and
# names into the open message's lines beside them.
sed -e 's/#333333/#cccccc/' -e 's/#dddddd/#333333/g' -e 's/#f3f4f6/#181818/' \
  -e 's/#111111/#f0f0f0/' -e 's/#222222/#e0e0e0/' -e 's/#555555/#aaaaaa/' \
  -e 's/#777777/#999999/' -e 's/#888888/#909090/' -e 's/#444444/#c0c0c0/' \
  -e 's/#eeeeee/#2a2a2a/' -e 's/#dbe4f5/#2d3a50/' -e 's/#e8f0fe/#27313f/' \
  -e 's/#f5f5f5/#262626/' "$tmp/mail.mvg" > "$tmp/mail_dark.mvg"
convert -size 1280x800 'xc:#1f1f1f' -draw "$(cat "$tmp/mail_dark.mvg")" "${png[@]}" \
  $out/prep_mail_panes_dark.png

# A web form: its labels down the left, what was typed in a box beside
# each. The engine read the labels as a column and the fields as another
# after it; the rows are read across, as prep_form_fields.txt has them.
form_rows=("Фамилия и имя|Гончарова Вера" "Телефон|+7 (921) 448-17-03"
           "Электронная почта|vera.goncharova@mail.ru" "Город|Санкт-Петербург"
           "Улица|Малая Посадская ул., д. 12")
cat > "$tmp/form.mvg" <<MVG
viewbox 0 0 900 420
fill "#1a1a1a" stroke none font "$bold" font-size 20 text 40,44 "Оформление заказа"
fill "#333333" stroke none font "$bold" font-size 15 text 40,84 "Получатель"
MVG
printf '%s\n' "Оформление заказа" "Получатель" > $out/prep_form_fields.txt
for i in "${!form_rows[@]}"; do
  IFS='|' read -r label value <<< "${form_rows[$i]}"
  y=$((104 + 48 * i))
  echo "$label $value" >> $out/prep_form_fields.txt
  cat >> "$tmp/form.mvg" <<MVG
fill "#555555" stroke none font "$sans" font-size 13 text 40,$((y + 21)) "$label"
fill white stroke "#cccccc" stroke-width 1 roundrectangle 220,$y 620,$((y + 32)) 4,4
fill "#111111" stroke none font "$sans" font-size 14 text 231,$((y + 21)) "$value"
MVG
done
convert -size 900x420 'xc:#f6f6f2' -draw "$(cat "$tmp/form.mvg")" "${png[@]}" $out/prep_form_fields.png

# A sheet of six price tags, two by three, cut apart by dashed lines; three
# with an old price struck through and a sale badge. The tags' lines stand
# level side by side, and made tables of two columns.
tags=("Средство для мытья посуды Fairy|за 1 шт.|249,90 ₽|319,90 ₽|Арт. 401277|14.03.2025"
      "Стиральный порошок Persil Color, 3 кг|за 1 уп.|729,00 ₽||Арт. 401890|14.03.2025"
      "Губки кухонные, 10 шт.|за 1 уп.|89,90 ₽|119,00 ₽|Арт. 402113|12.03.2025"
      "Бумажные полотенца Zewa, 2 рулона|за 1 уп.|164,50 ₽||Арт. 402560|12.03.2025"
      "Мешки для мусора 60 л, 20 шт.|за 1 рул.|112,00 ₽||Арт. 403004|10.03.2025"
      "Освежитель воздуха Glade|за 1 шт.|199,00 ₽|259,00 ₽|Арт. 403318|10.03.2025")
{
  echo 'viewbox 0 0 1000 1000'
  echo 'fill none stroke "#555555" stroke-width 1 stroke-dasharray 6 4 line 500,20 500,980'
  echo 'line 20,340 980,340 line 20,660 980,660 rectangle 20,20 980,980'
  for i in "${!tags[@]}"; do
    IFS='|' read -r name unit price old art date <<< "${tags[$i]}"
    x=$((40 + 480 * (i % 2))); y=$((30 + 320 * (i / 2)))
    cat <<MVG
fill "#333333" stroke none font "$sans" font-size 12 text $x,$((y + 16)) "МАГАЗИН «ХОЗЯЮШКА»"
fill "#cc2222" stroke none rectangle $x,$((y + 22)) $((x + 420)),$((y + 24))
fill "#111111" stroke none font "$bold" font-size 16 text $x,$((y + 52)) "$name"
fill "#444444" stroke none font "$sans" font-size 11 text $x,$((y + 74)) "$unit"
fill "#111111" stroke none font "$bold" font-size 34 text $x,$((y + 130)) "$price"
fill "#444444" stroke none font "$sans" font-size 11 text $x,$((y + 290)) "$art"
fill "#444444" stroke none font "$sans" font-size 11 text $((x + 340)),$((y + 270)) "$date"
MVG
    if [ -n "$old" ]; then
      cat <<MVG
fill "#888888" stroke none font "$sans" font-size 13 text $((x + 190)),$((y + 128)) "$old"
fill "#888888" stroke none rectangle $((x + 190)),$((y + 123)) $((x + 255)),$((y + 124))
fill "#cc2222" stroke none rectangle $((x + 270)),$((y + 112)) $((x + 330)),$((y + 130))
fill white stroke none font "$bold" font-size 11 text $((x + 276)),$((y + 125)) "АКЦИЯ"
MVG
    fi
  done
} > "$tmp/tags.mvg"
convert -size 1000x1000 xc:white -draw "$(cat "$tmp/tags.mvg")" "${png[@]}" $out/prep_price_tags.png

# A form's few printed lines over six dotted fields to fill in, their dots
# far more than the letters: the dots passed for the text's size, the page
# was enlarged for it and the fields read as rows of "ооо". Its text is in
# prep_dotted_fields.txt.
form=("Заявление о выдаче пропуска" "Прошу выдать временный пропуск на территорию"
      "склада на период с 1 по 30 апреля." "Please fill in the fields below in block letters.")
printf '%s\n' "${form[@]}" > $out/prep_dotted_fields.txt
fields=()
for row in 0 1 2 3 4 5; do
  fields+=(-draw "stroke-linecap round stroke-dasharray 1 11 line 100,$((1195 + 50 * row)) 1140,$((1195 + 50 * row))")
done
convert -size 1240x1650 xc:white -fill black -font "$serif" -pointsize 30 \
  -annotate +100+150 "${form[0]}" -annotate +100+230 "${form[1]}" -annotate +100+275 "${form[2]}" \
  -annotate +100+340 "${form[3]}" -fill none -stroke black -strokewidth 4 "${fields[@]}" \
  "${png[@]}" $out/prep_dotted_fields.png

# A faint copy (grey 160 on 230) under heavy grain, as a phone takes it in
# poor light: the grain hid the letters' size, and the engine read it as
# thousands of junk words, for half a minute and more. Its text is in
# prep_grainy.txt.
mono=/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf
carbon=("Рабочая группа рассмотрела отчёт о ходе" "испытаний нового насоса. Испытания"
        "проводились на стенде в течение трёх недель." "The working group agreed that the bearing"
        "noise should be investigated before the pump" "is approved. A second series of tests will"
        "be carried out in June.")
{ echo "Протокол заседания рабочей группы"; printf '%s\n' "${carbon[@]}"; } > $out/prep_grainy.txt
grainy=(-font "$bold" -pointsize 34 -annotate +60+80 "Протокол заседания рабочей группы"
        -font "$mono" -pointsize 24)
for i in "${!carbon[@]}"; do grainy+=(-annotate +60+$((150 + 44 * i)) "${carbon[$i]}"); done
convert -size 1000x1100 'xc:rgb(230,230,230)' -fill 'rgb(160,160,160)' "${grainy[@]}" \
  -colorspace gray -blur 0x1.2 -seed 7 -attenuate 0.5 +noise Gaussian -quality 60 -strip \
  $out/prep_grainy.jpg

# White print on a photo (a caption over a picture of clouds and water): the
# picture's light and grain stood around the letters wherever a threshold
# was put, and evening out the light faded the letters into it. Its text is
# in prep_white_on_photo.txt.
caption=("Вечер на Ладоге" "Катер отходит от причала в 19:30," "билеты продаются на месте."
         "The last boat leaves at 21:00.")
printf '%s\n' "${caption[@]}" > $out/prep_white_on_photo.txt
convert -size 900x700 -seed 5 plasma:fractal -blur 0x3 -modulate 80,130 -fill white \
  -font "$bold" -pointsize 44 -annotate +50+120 "${caption[0]}" -font "$sans" -pointsize 30 \
  -annotate +50+480 "${caption[1]}" -annotate +50+525 "${caption[2]}" \
  -annotate +50+600 "${caption[3]}" -colorspace gray -quality 85 -strip $out/prep_white_on_photo.jpg

# A menu photographed at a slant: its dotted leaders run askew, no two at
# the same angle, and made no straight run to be wiped as a rule; read as
# rows of junk they also hid the prices. Its text is in
# prep_menu_photo.txt.
dishes=("Борщ со сметаной" "Beef Stroganoff" "Пельмени домашние" "Grilled trout" "Медовик" "Cheesecake")
prices=(350 790 450 980 310 340)
menu=() leaders=()
for i in "${!dishes[@]}"; do
  y=$((80 + 60 * i))
  w=$(convert -font "$serif" -pointsize 28 label:"${dishes[$i]}" -format %w info:)
  menu+=(-annotate +60+$y "${dishes[$i]}" -annotate +760+$y "${prices[$i]}")
  leaders+=(-draw "stroke-linecap round stroke-dasharray 1 11 line $((72 + w)),$y 740,$y")
  echo "${dishes[$i]} ${prices[$i]}"
done > $out/prep_menu_photo.txt
convert -size 900x460 xc:white -fill black -font "$serif" -pointsize 28 "${menu[@]}" \
  -fill none -stroke black -strokewidth 4 "${leaders[@]}" -bordercolor white -border 40 \
  -virtual-pixel white -distort Perspective '0,0 20,15  979,0 960,0  979,539 979,539  0,539 0,510' \
  -blur 0x0.8 -seed 4 -attenuate 0.3 +noise Gaussian -colorspace gray -quality 70 -strip \
  $out/prep_menu_photo.jpg

# A ticket photographed askew: a perforation, dashed, runs down between
# the ticket and its stub, close to the lines on both sides. The engine
# reads its dashes as a column of "'", "1" and "!"; wiped, they would no
# longer part the ticket's lines from the stub's, which the engine then
# runs together. Its text is in prep_ticket_photo.txt, the ticket's lines
# before the stub's.
ticket=("Автобус Самара - Тольятти" "Отправление 14.06 в 07:35" "Место 17, платформа 4" "Пассажир Королёва Д. С." "Стоимость проезда 379,00" "Сбор за услуги 33,00" "Итого к оплате 412,00")
stub=("Корешок" "Рейс 612" "Место 17" "14.06.2025")
printf '%s\n' "${ticket[@]}" "${stub[@]}" > $out/prep_ticket_photo.txt
ticketText=()
for i in "${!ticket[@]}"; do ticketText+=(-annotate +40+$((60 + 44 * i)) "${ticket[$i]}"); done
for i in "${!stub[@]}"; do ticketText+=(-annotate +500+$((60 + 44 * i)) "${stub[$i]}"); done
convert -size 700x560 xc:'#e8ebe4' -fill '#202020' -font "$sans" -pointsize 24 "${ticketText[@]}" \
  -fill none -stroke '#707070' -strokewidth 3 -draw "stroke-dasharray 11 8 line 482,15 482,545" \
  -bordercolor '#e8ebe4' -border 30 -virtual-pixel edge \
  -distort Perspective '0,0 10,22  759,0 745,0  759,619 759,610  0,619 0,632' \
  -blur 0x0.8 -seed 6 -attenuate 0.3 +noise Gaussian -colorspace gray -quality 80 -strip \
  $out/prep_ticket_photo.jpg

# A spreadsheet's window: 12-pixel text in cells of a light grid, the row
# numbers on grey. Read at its size, the engine took its first column for
# lower case ("лК-1024", "cr-0310") and read it apart from the rest;
# enlarged, its rows come out whole. Its text, row by row, is in
# prep_sheet.txt.
sheet=("Артикул|Наименование|Поставщик|Кол-во|Цена" "ЛК-1024|Лента клейкая 48 мм|ООО «Упакпром»|120|84,50" "СТ-0310|Стрейч-плёнка 500 мм|ООО «Упакпром»|40|612,00" "КР-4402|Короб гофро 600×400|АО «Гофротара»|300|71,20" "ПЗ-0077|Пакет зип-лок 200×250|ИП Сорокин|2000|3,15" "МР-1190|Маркер перманентный|ООО «Офис-М»|60|47,00" "ЭТ-5008|Этикетка термо 58×40|ООО «Термолейбл»|80|219,00" "ПЛ-2001|Поддон деревянный|ООО «ЛесТара»|24|690,00" "УГ-0612|Уголок защитный|АО «Гофротара»|400|12,80")
xs=(52 142 330 480 560)
draw=()
: > $out/prep_sheet.txt
for r in "${!sheet[@]}"; do
  IFS='|' read -r -a cells <<< "${sheet[$r]}"
  y=$((60 + 24 * r))
  for c in "${!cells[@]}"; do draw+=(-annotate +${xs[$c]}+$y "${cells[$c]}"); done
  draw+=(-annotate +12+$y "$((r + 1))")
  echo "$((r + 1)) ${sheet[$r]//|/ }" >> $out/prep_sheet.txt
done
grid=()
for r in $(seq 0 9); do grid+=(-draw "line 0,$((43 + 24 * r)) 660,$((43 + 24 * r))"); done
for x in 46 136 324 474 554 660; do grid+=(-draw "line $x,43 $x,259"); done
convert -size 680x280 xc:white -stroke '#e2e2e2' "${grid[@]}" -stroke none -fill '#f3f3f3' \
  -draw "rectangle 0,44 45,259" -fill '#202020' -font "$sans" -pointsize 12 "${draw[@]}" \
  -colorspace Gray -depth 8 -strip $out/prep_sheet.png

# Blank photos, which must come out as an empty page: a grey wall under a
# vignette, its noise cut by one threshold into lines of junk (a 12-megapixel
# one for minutes), and a blank sheet on a dark desk, light falling off
# across it, whose paper texture was read once the light was evened out.
convert -size 1200x900 xc:gray50 -seed 5 -attenuate 1.6 +noise Gaussian -blur 0x0.7 \
  \( -size 1200x900 radial-gradient:white-gray60 \) -compose multiply -composite \
  -colorspace gray -quality 70 -strip $out/prep_blank_wall_photo.jpg
convert -size 1200x48 xc: -seed 4 +noise Random -colorspace gray -resize 1200x900\! -blur 0x1.5 \
  \( -size 1200x900 -seed 4 plasma:fractal -blur 0x20 -colorspace gray \) \
  -compose overlay -composite +level-colors '#5a3c20','#a4845a' "$tmp/dark_wood.png"
convert -size 620x800 xc:gray93 -alpha set -virtual-pixel transparent \
  -define distort:viewport=1200x900+0+0 \
  -distort Perspective '0,0 330,60  619,0 880,80  619,799 900,840  0,799 300,820' \
  "$tmp/blank_sheet.png"
convert "$tmp/dark_wood.png" "$tmp/blank_sheet.png" -compose over -composite \
  \( -size 1200x900 xc: -sparse-color Barycentric '0,0 white 1200,0 gray90 0,900 gray45' \) \
  -compose multiply -composite -blur 0x1 -seed 8 -attenuate 0.5 +noise Gaussian -colorspace gray \
  -quality 66 -strip $out/prep_blank_desk_photo.jpg

# A wall shading smoothly from grey to light, with a light switch: a phone's
# JPEG of it steps one or two levels at a time, and the engine's threshold,
# cut along one such step, read its ragged edge as "aaa ats". Drawn with
# Python's PIL, whose gradient bands the way a phone's does.
/usr/bin/python3 - "$out/prep_banded_wall_photo.jpg" <<'PY'
import sys
from PIL import Image, ImageDraw, ImageFilter
size = (4000, 3000)
wall = Image.linear_gradient('L').resize(size).point(lambda v: 150 + v * 60 // 255)
wall = Image.blend(wall, Image.effect_noise(size, 6), 0.15)
draw = ImageDraw.Draw(wall)
draw.rounded_rectangle((1800, 1200, 2200, 1700), 30, fill=225, outline=120, width=6)
draw.rectangle((1950, 1350, 2050, 1550), fill=205, outline=140, width=3)
wall.filter(ImageFilter.GaussianBlur(2)).convert('RGB').save(sys.argv[1], quality=85)
PY

# A form: its number set small over its title, labels with lines to write
# on (wiped before the reading, as rules are) and a row of boxes to tick.
# The boxes were read as a word of junk each ("1]", "Г", "CO"), and the
# form's number after the form's first rows. Its text is in
# prep_form_lines.txt.
form_rows=("Фамилия|" "Имя|Отчество" "Дата рождения|Телефон" "Организация|"
           "Должность|" "Цель визита|" "Срок действия пропуска: с|по"
           "Тип пропуска:" "Госномер автомобиля|Марка" "Руководитель подразделения|Подпись"
           "Подпись заявителя|Дата")
form_intro=("Заполняется печатными буквами. Заявка подаётся в бюро пропусков за два"
            "рабочих дня до начала действия пропуска.")
{ echo "Форма П-3"; echo "Заявка на оформление пропуска"; echo "Access pass request form"
  printf '%s\n' "${form_intro[@]}"
  for row in "${form_rows[@]}"; do
    [ "$row" = "Тип пропуска:" ] && row="$row постоянный временный разовый автомобильный"
    echo "${row/|/ }" | sed 's/ $//'
  done; } > $out/prep_form_lines.txt
form=(-font "$sans" -pointsize 18 -annotate +1000+60 "Форма П-3"
      -pointsize 28 -annotate +380+120 "Заявка на оформление пропуска"
      -pointsize 22 -annotate +460+160 "Access pass request form" -pointsize 20
      -annotate +100+230 "${form_intro[0]}" -annotate +100+260 "${form_intro[1]}" -pointsize 24)
y=340
for row in "${form_rows[@]}"; do
  if [ "$row" = "Тип пропуска:" ]; then
    # Boxes to tick, no lines to write on.
    form+=(-annotate +100+$y "$row")
    x=290
    for kind in постоянный временный разовый автомобильный; do
      form+=(-fill none -stroke black -strokewidth 2 -draw "rectangle $x,$((y - 18)) $((x + 18)),$y"
             -stroke none -fill black -annotate +$((x + 30))+$y "$kind")
      x=$((x + 30 + $(convert -font "$sans" -pointsize 24 label:"$kind" -format %w info:) + 40))
    done
    y=$((y + 70))
    continue
  fi
  left=${row%%|*} right=${row#*|}
  # Each line starts a little past its label's end.
  width() { convert -font "$sans" -pointsize 24 label:"$1" -format %w info:; }
  end=$((100 + $(width "$left") + 12))
  if [ -z "$right" ]; then
    form+=(-annotate +100+$y "$left" -draw "rectangle $end,$((y + 4)) 1100,$((y + 6))")
  else
    form+=(-annotate +100+$y "$left" -draw "rectangle $end,$((y + 4)) 690,$((y + 6))"
           -annotate +710+$y "$right"
           -draw "rectangle $((710 + $(width "$right") + 12)),$((y + 4)) 1100,$((y + 6))")
  fi
  y=$((y + 70))
done
convert -size 1200x1200 xc:white -fill black "${form[@]}" "${png[@]}" $out/prep_form_lines.png

# A slide exported small: its footer in print of an x-height of 5 pixels
# under a row of tiny navigation marks, beside lines four times its size,
# which set the page's scale. Read within the page it came out as junk
# ("Sk es"); read on its own, enlarged, it reads.
convert -size 720x540 xc:white -fill black -font "$sans" -pointsize 20 \
  -annotate +200+160 "Выступающий: И.О.Фамилия" \
  -annotate +130+195 "Руководитель: проф., к.ф.-м.н. И.О.Фамилия" \
  -annotate +270+290 "Полное название" -annotate +295+320 "организации" \
  -annotate +300+445 "Город, 20XX" \
  -fill '#2a2ac0' -pointsize 9 -annotate +30+535 "Город, 20XX · Стр. 1 из 14 · Организация" \
  -fill '#a0a0c8' -pointsize 8 -annotate +470+518 "◁ □ ▷  ◁ ▣ ▷  ◁ ≡ ▷  ◁ ≡ ▷   ≡   ↺ ↻" \
  -quality 92 -strip $out/prep_slide_footer.jpg

# The page with a line of fine print under it, about a quarter of its size
# (x-heights of 6 and 5.5 px against 22): the layout passed over it whole;
# and the smaller, bridged across its gaps, was as thin as a dashed rule
# and was wiped as one, though its letters, unlike a rule's dashes, stand
# at heights of their own.
for size in 11 10; do
  convert -background white -fill '#303030' -font "$sans" -pointsize $size \
    label:"Отдел поставок, ООО «Северный ветер», Вологда · стр. 1 из 3" -bordercolor white \
    -border 6 "$tmp/fine.png"
  convert $out/prep_clean.png "$tmp/fine.png" -gravity west -append "${png[@]}" \
    $out/prep_fine_print_$size.png
done
