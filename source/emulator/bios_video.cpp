// INT 10h: text mode 03h and mode 13h, the cursor, scrolling, characters and pixels, and the
// teletype that DOS output also goes through.
#include <algorithm>

#include "emulator/memory_map.h"
#include "emulator/service_call.h"
#include "emulator/video_text.h"

namespace {

void set_mode(ServiceCall& call)
{
    uint8_t mode = call.al() & 0x7F;
    if (mode != kTextMode && mode != kGraphicsMode && mode != 0x02 && mode != 0x07) return call.not_emulated();
    bool keep_memory = (call.al() & 0x80) != 0;
    set_video_mode(call.m, mode == kGraphicsMode ? kGraphicsMode : kTextMode, !keep_memory);
    call.finish();
}

void set_cursor_shape(ServiceCall& call)
{
    call.cpu.write_byte(kBdaCursorShape, call.cl());
    call.cpu.write_byte(kBdaCursorShape + 1, call.ch());
    call.finish();
}

void set_cursor_position(ServiceCall& call)
{
    set_cursor(call.cpu, call.bh() & 7, call.dh(), call.dl());
    call.finish();
}

void get_cursor(ServiceCall& call)
{
    auto [row, column] = cursor_of(call.cpu, call.bh() & 7);
    call.r.dx = uint16_t(row << 8 | column);
    call.r.cx = uint16_t(call.cpu.byte_at(kBdaCursorShape + 1) << 8 | call.cpu.byte_at(kBdaCursorShape));
    call.finish();
}

void select_page(ServiceCall& call)
{
    uint8_t page = call.al() & 7;
    call.cpu.write_byte(kBdaActivePage, page);
    call.cpu.write_word(kBdaPageStart, uint16_t(page * kTextPageSize));
    call.finish();
}

void scroll(ServiceCall& call, bool up)
{
    TextWindow w{call.ch(), call.cl(), call.dh(), call.dl()};
    scroll_window(call.m, w, call.al(), call.bh(), up);
    call.finish();
}

void read_character(ServiceCall& call)
{
    uint8_t page = call.bh() & 7;
    auto [row, column] = cursor_of(call.cpu, page);
    call.r.ax = call.cpu.word_at(text_cell_address(call.cpu, page, row, column));
    call.finish();
}

void write_characters(ServiceCall& call, bool with_attribute)
{
    uint8_t page = call.bh() & 7;
    auto [row, column] = cursor_of(call.cpu, page);
    // Characters go on from the cursor without moving it, wrapping to the next lines. In mode
    // 13h they are drawn in colour BL (AH=0Ah too).
    if (video_mode_of(call.cpu) == kGraphicsMode) {
        uint8_t columns = text_columns(call.cpu);
        for (uint16_t i = 0; i < call.r.cx && row < kTextRows; ++i) {
            draw_glyph(call.cpu, row, column, call.al(), call.bl());
            if (++column == columns) {
                column = 0;
                ++row;
            }
        }
        return call.finish();
    }
    uint32_t at = text_cell_address(call.cpu, page, row, column);
    uint32_t end = kTextMemory + (page + 1u) * kTextPageSize;
    for (uint16_t i = 0; i < call.r.cx && at < end; ++i, at += 2) {
        call.cpu.write_byte(at, call.al());
        if (with_attribute) call.cpu.write_byte(at + 1, call.bl());
    }
    call.finish();
}

void write_pixel(ServiceCall& call)
{
    if (video_mode_of(call.cpu) == kGraphicsMode && call.r.cx < kGraphicsWidth && call.r.dx < kGraphicsHeight) {
        uint32_t at = kGraphicsMemory + call.r.dx * kGraphicsWidth + call.r.cx;
        uint8_t colour = call.al();
        if (colour & 0x80) colour = uint8_t(colour ^ call.cpu.byte_at(at) ^ 0x80);  // XOR drawing
        call.cpu.write_byte(at, colour);
    }
    call.finish();
}

void read_pixel(ServiceCall& call)
{
    uint8_t colour = 0;
    if (video_mode_of(call.cpu) == kGraphicsMode && call.r.cx < kGraphicsWidth && call.r.dx < kGraphicsHeight)
        colour = call.cpu.byte_at(kGraphicsMemory + call.r.dx * kGraphicsWidth + call.r.cx);
    call.set_al(colour);
    call.finish();
}

void teletype_service(ServiceCall& call)
{
    teletype(call.m, call.al(), call.bl());  // BL: the colour in mode 13h
    call.finish();
}

void video_state(ServiceCall& call)
{
    call.set_al(video_mode_of(call.cpu));
    call.set_ah(call.cpu.byte_at(kBdaColumns));
    call.r.bx = uint16_t((call.r.bx & 0x00FF) | call.cpu.byte_at(kBdaActivePage) << 8);
    call.finish();
}

// AH=13h: the string at ES:BP, CX characters, at row DH column DL of page BH. AL bit 0 moves
// the cursor to its end, bit 1 says the string holds character and attribute pairs.
void write_string(ServiceCall& call)
{
    uint8_t page = call.bh() & 7;
    bool move_cursor = (call.al() & 1) != 0, pairs = (call.al() & 2) != 0;
    auto saved = cursor_of(call.cpu, page);
    set_cursor(call.cpu, page, call.dh(), call.dl());
    uint16_t at = call.r.bp;
    for (uint16_t i = 0; i < call.r.cx; ++i) {
        uint8_t c = call.cpu.byte_at(linear_address(call.r.es, at++));
        uint8_t attribute = call.bl();
        if (pairs) attribute = call.cpu.byte_at(linear_address(call.r.es, at++));
        put_character(call.m, page, c, attribute, true);
    }
    if (!move_cursor) set_cursor(call.cpu, page, saved.first, saved.second);
    call.finish();
}

// AH=10h AL=03h BL=0: bit 7 of an attribute brightens the background instead of blinking.
void palette_service(ServiceCall& call)
{
    VideoState& v = call.m.video;
    Cpu& cpu = call.cpu;
    switch (call.al()) {
    case 0x00: v.palette_registers[call.bl() & 15] = call.bh() & 0x3F; break;
    case 0x01: v.border = call.bh(); break;
    case 0x02:  // 16 palette registers and the border from ES:DX
        for (int i = 0; i < 17; ++i) {
            uint8_t value = cpu.byte_at(linear_address(call.r.es, uint16_t(call.r.dx + i)));
            if (i < 16) v.palette_registers[size_t(i)] = value & 0x3F;
            else v.border = value;
        }
        break;
    case 0x03: v.blink = (call.bl() & 1) != 0; break;
    case 0x07: call.r.bx = uint16_t(v.palette_registers[call.bl() & 15] << 8 | call.bl()); break;
    case 0x08: call.r.bx = uint16_t(v.border << 8 | call.bl()); break;
    case 0x09:
        for (int i = 0; i < 17; ++i)
            cpu.write_byte(linear_address(call.r.es, uint16_t(call.r.dx + i)),
                           i < 16 ? v.palette_registers[size_t(i)] : v.border);
        break;
    case 0x10: v.palette[call.bl()] = dac_colour(call.dh(), call.ch(), call.cl()); break;
    case 0x12:  // CX registers from BX, three bytes each at ES:DX
        for (uint16_t i = 0; i < call.r.cx && call.r.bx + i < 256; ++i) {
            uint32_t at = linear_address(call.r.es, uint16_t(call.r.dx + 3 * i));
            v.palette[size_t(call.r.bx + i)] = dac_colour(cpu.byte_at(at), cpu.byte_at(at + 1), cpu.byte_at(at + 2));
        }
        break;
    case 0x13: break;  // colour pages: one page of 256 colours here
    case 0x15: {
        auto [red, green, blue] = dac_components(v.palette[call.bl()]);
        call.r.dx = uint16_t(red << 8 | (call.r.dx & 0xFF));
        call.r.cx = uint16_t(green << 8 | blue);
        break;
    }
    case 0x17:  // CX registers from BX into ES:DX
        for (uint16_t i = 0; i < call.r.cx && call.r.bx + i < 256; ++i) {
            auto [red, green, blue] = dac_components(v.palette[size_t(call.r.bx + i)]);
            uint32_t at = linear_address(call.r.es, uint16_t(call.r.dx + 3 * i));
            cpu.write_byte(at, red);
            cpu.write_byte(at + 1, green);
            cpu.write_byte(at + 2, blue);
        }
        break;
    case 0x1A: call.r.bx = 0; break;  // colour page state: page 0 of one
    default: return call.not_emulated();
    }
    call.finish();
}

// AH=1Ah: AL=00h reads the display combination (a VGA with a colour display); AL=01h sets it,
// which changes nothing here.
void display_combination(ServiceCall& call)
{
    if (call.al() > 1) return call.not_emulated();
    if (call.al() == 0) call.r.bx = 0x0008;
    call.set_al(0x1A);
    call.finish();
}

// AH=0Bh: BH=00h the border colour (in graphics modes also the background); BH=01h picks one
// of the CGA palettes of modes 04h/05h, which have no meaning here.
void border_colour(ServiceCall& call)
{
    if (call.bh() == 0) call.m.video.border = call.bl() & 0x1F;
    call.finish();
}

// AH=11h: the character generator. Loading a font is accepted (the display keeps its own);
// AL=30h tells where the BIOS fonts are: BH=03h/04h the 8x8 font, others the same.
void font_service(ServiceCall& call)
{
    if (call.al() == 0x30) {
        uint16_t offset = call.bh() == 0x04 ? uint16_t(kFontOffset + 128 * 8) : kFontOffset;
        call.r.es = kRomSegment;
        call.r.bp = offset;
        call.r.cx = mode_is_graphics(call.cpu) ? 8 : 16;
        call.r.dx = uint16_t((call.r.dx & 0xFF00) | (kTextRows - 1));
    }
    call.finish();
}

}  // namespace

void video_service(ServiceCall& call)
{
    switch (call.ah()) {
    case 0x00: return set_mode(call);
    case 0x01: return set_cursor_shape(call);
    case 0x02: return set_cursor_position(call);
    case 0x03: return get_cursor(call);
    case 0x05: return select_page(call);
    case 0x06: return scroll(call, true);
    case 0x07: return scroll(call, false);
    case 0x08: return read_character(call);
    case 0x09: return write_characters(call, true);
    case 0x0A: return write_characters(call, false);
    case 0x0B: return border_colour(call);
    case 0x0C: return write_pixel(call);
    case 0x0D: return read_pixel(call);
    case 0x0E: return teletype_service(call);
    case 0x0F: return video_state(call);
    case 0x10: return palette_service(call);
    case 0x11: return font_service(call);
    case 0x1A: return display_combination(call);
    case 0x13: return write_string(call);
    default: return call.not_emulated();
    }
}
