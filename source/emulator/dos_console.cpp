// INT 21h: console input and output, vectors, date and time, version, ending the program.
#include <cstdio>
#include <ctime>

#include "emulator/keyboard_delivery.h"
#include "emulator/memory_map.h"
#include "emulator/service_call.h"
#include "emulator/stop_explanation.h"
#include "emulator/video_text.h"

namespace {

// A segment has 65536 offsets, so after this many bytes a scan from DS:DX would be back where it
// started.
constexpr size_t kMaxString = 0x10000;

// The next character DOS reads: extended keys come as 0 and then their scan code.
std::optional<uint8_t> take_character(ServiceCall& call)
{
    DosState& dos = call.m.dos;
    // The second half of an extended key comes before anything new in the BIOS buffer. Zero means
    // nothing is kept.
    if (dos.pending_scan) {
        uint8_t scan = dos.pending_scan;
        dos.pending_scan = 0;
        return scan;
    }
    std::optional<KeyPress> key = bios_key_buffer_peek(call.cpu);
    if (!key) return std::nullopt;
    bios_key_buffer_drop(call.cpu);
    // The key has already left the BIOS buffer, so its scan code has to be kept here for the next
    // call. A key with ASCII E0h and scan code 48h gives 0 now and 48h next time.
    if (key->ascii == 0 || key->ascii == 0xE0) dos.pending_scan = key->scan;
    return key->ascii == 0xE0 ? uint8_t(0) : key->ascii;
}

// Only looks: the key stays in the buffer. A kept scan code counts as a character even when the
// buffer is empty.
bool character_waiting(ServiceCall& call)
{
    return call.m.dos.pending_scan != 0 || bios_key_buffer_peek(call.cpu).has_value();
}

void read_character(ServiceCall& call, bool echo)
{
    std::optional<uint8_t> c = take_character(call);
    // Nothing has been echoed or put in AL yet, so the service can run again from its start once a
    // key is there.
    if (!c) return call.wait_for_key();
    if (echo) dos_output(call.m, *c);
    call.set_al(*c);
    call.finish();
}

void print_string(ServiceCall& call)
{
    for (size_t i = 0; i < kMaxString; ++i) {
        // The sum is cut to 16 bits, so text starting at DS:FFFFh goes on at DS:0000h and not in
        // the next segment.
        uint8_t c = call.cpu.byte_at(linear_address(call.r.ds, uint16_t(call.r.dx + i)));
        if (c == '$') {
            call.set_al('$');
            return call.finish();
        }
        dos_output(call.m, c);
    }
    // Reached only after all 65536 offsets were read, and by then every one of those characters
    // has been put out.
    call.stop_with(StopKind::error, "INT 21h AH=09h: no '$' ends the text at " + call.caller_address());
    call.explain_stop(explain(StopTrouble::no_dollar));
}

// DL chooses the direction: FFh asks for a key, any other value is the character to print and
// comes back in AL.
void direct_console(ServiceCall& call)
{
    if (call.dl() != 0xFF) {
        dos_output(call.m, call.dl());
        call.set_al(call.dl());
        return call.finish();
    }
    if (!character_waiting(call) && key_coming(call.m.keyboard)) return call.wait_for_key();
    // When poll_found_nothing returns true, this call is left without an answer here: neither ZF
    // nor AL is set and finish is not called.
    if (!character_waiting(call) && poll_found_nothing(call)) return;
    std::optional<uint8_t> c = take_character(call);
    // ZF is what tells "no key" from the first half of an extended key, since AL is 0 in both
    // cases.
    call.set_returned_flag(flag_zero, !c);
    call.set_al(c.value_or(0));
    call.finish();
}

// AH=0Ah: DS:DX holds the room (byte 0), the count read (byte 1) and the characters, ended
// by CR. Keys are echoed; Backspace takes the last one back.
void read_line(ServiceCall& call)
{
    uint32_t buffer = linear_address(call.r.ds, call.r.dx);
    uint8_t room = call.cpu.byte_at(buffer);
    // Only the first pass clears the count. After a wait the function starts again from the top,
    // and the flag keeps the characters already in the program's buffer.
    if (!call.m.dos.line_input) {
        call.m.dos.line_input = true;
        call.cpu.write_byte(buffer + 1, 0);
    }
    if (room == 0) {
        call.m.dos.line_input = false;
        return call.finish();
    }
    while (std::optional<uint8_t> c = take_character(call)) {
        uint8_t count = call.cpu.byte_at(buffer + 1);
        uint32_t at = linear_address(call.r.ds, uint16_t(call.r.dx + 2 + count));
        if (*c == 0x0D) {
            // The CR goes after the last character but is not counted: "abc" leaves 3 in byte 1
            // and the CR in byte 5.
            call.cpu.write_byte(at, 0x0D);
            teletype(call.m, 0x0D);
            call.m.dos.line_input = false;
            return call.finish();
        }
        if (*c == 0x08) {
            if (count > 0) {
                call.cpu.write_byte(buffer + 1, uint8_t(count - 1));
                // Step back, overwrite with a blank, step back again. In memory only the count
                // drops; the old character stays until the next one replaces it.
                for (uint8_t e : {0x08, 0x20, 0x08}) put_character(call.m, 0, e, 0, false);
            }
            continue;
        }
        // With room 4, characters are taken at counts 0, 1 and 2; at count 3, 3 + 1 reaches the
        // room and the last byte is left for the CR.
        if (*c == 0 || count + 1 >= room) continue;  // no room but for the CR: the key is dropped
        call.cpu.write_byte(at, *c);
        call.cpu.write_byte(buffer + 1, uint8_t(count + 1));
        dos_output(call.m, *c);
    }
    // The keys ran out before Enter. line_input stays set, so the next pass carries on with this
    // line.
    call.wait_for_key();
}

void input_function(ServiceCall& call, uint8_t function)
{
    switch (function) {
    case 0x01: return read_character(call, true);
    // DL is forced to FFh so that direct_console reads instead of printing; DH is kept.
    case 0x06: call.r.dx = uint16_t((call.r.dx & 0xFF00) | 0xFF); return direct_console(call);
    case 0x07:
    case 0x08: return read_character(call, false);
    case 0x0A: return read_line(call);
    default: return call.finish();
    }
}

// AH=0Ch: empties the type-ahead buffer once, then reads as function AL does (a wait for
// the key comes back here and must not empty the buffer again).
void flush_then(ServiceCall& call)
{
    DosState& dos = call.m.dos;
    if (!dos.flushed) {
        while (bios_key_buffer_peek(call.cpu)) bios_key_buffer_drop(call.cpu);
        // A kept scan code belongs to a key typed before the flush, so it goes too.
        dos.pending_scan = 0;
        dos.flushed = true;
    }
    input_function(call, call.al());
    // Cleared only when the read is not waiting, so that the next AH=0Ch empties the buffer again.
    if (!call.waiting()) dos.flushed = false;
}

void set_vector(ServiceCall& call)
{
    // The table starts at address 0 with four bytes a vector, offset first: for AL=21h the offset
    // goes to 84h and the segment to 86h.
    call.cpu.write_word(call.al() * 4u, call.r.dx);
    call.cpu.write_word(call.al() * 4u + 2, call.r.ds);
    call.m.dos.vectors_set.set(call.al());
    call.finish();
}

void get_vector(ServiceCall& call)
{
    // Read from emulated memory, so a vector the program wrote there directly is seen as well.
    call.r.bx = call.cpu.word_at(call.al() * 4u);
    call.r.es = call.cpu.word_at(call.al() * 4u + 2);
    call.finish();
}

void get_date(ServiceCall& call)
{
    std::tm t = host_date();
    call.r.cx = uint16_t(t.tm_year + 1900);
    // DH is the month and DL the day; tm_mon counts from 0, so 9 March gives 0309h.
    call.r.dx = uint16_t((t.tm_mon + 1) << 8 | t.tm_mday);
    call.set_al(uint8_t(t.tm_wday));
    call.finish();
}

// The time of day follows the emulated clock (the tick count since midnight), so runs repeat.
void get_time(ServiceCall& call)
{
    uint64_t ticks = call.cpu.word_at(kBdaTicks) | uint32_t(call.cpu.word_at(kBdaTicks + 2)) << 16;
    // The product needs 64 bits. 65543 ticks give 359997 hundredths, or 0:59:59.97: CX=003Bh,
    // DX=3B61h.
    uint64_t hundredths = ticks * 10000000 / 1820651;  // 18.20651 ticks per second
    uint64_t seconds = hundredths / 100;
    call.r.cx = uint16_t((seconds / 3600 % 24) << 8 | seconds / 60 % 60);
    call.r.dx = uint16_t((seconds % 60) << 8 | hundredths % 100);
    call.finish();
}

void version(ServiceCall& call)
{
    call.r.ax = 0x0005;  // 5.00
    call.r.bx = 0;
    call.r.cx = 0;
    call.finish();
}

// AH=0Dh: everything written so far goes to the disk.
void disk_reset(ServiceCall& call)
{
    for (auto& [handle, file] : call.m.dos.files) std::fflush(file.get());
    call.finish();
}

void simple_result(ServiceCall& call, uint8_t al)
{
    call.set_al(al);
    call.finish();
}

}  // namespace

void dos_output(MachineState& m, uint8_t character)
{
    if (character != '\t') return teletype(m, character);
    // The spaces go to the screen; the output keeps the TAB, which a terminal expands alike.
    m.output += '\t';
    uint8_t page = m.cpu->byte_at(kBdaActivePage);
    // At least one space is written: column 3 moves to 8, and column 8 moves on to 16.
    do put_character(m, page, ' ', kDosGraphicsColour, false);
    while (cursor_of(*m.cpu, page).second % 8 != 0);
}

void end_from_psp(ServiceCall& call)
{
    uint16_t psp = call.m.dos.psp;
    // With no PSP recorded there is nothing to compare CS with, and the program simply ends.
    if (psp == 0 || call.caller_cs() == psp) return call.exit_program(0);
    char text[200];
    std::snprintf(text, sizeof text,
                  "%s at %s would not end the program on DOS: it needs CS to hold the PSP segment (%04X), "
                  "and CS is %04X. End with INT 21h AH=4Ch instead",
                  call.vector == 0x20 ? "INT 20h" : "INT 21h AH=00h", call.caller_address().c_str(), psp,
                  call.caller_cs());
    call.stop_with(StopKind::error, text);
}

// Each case must finish the call, make it wait, stop it or pass it on to another service.
void dos_service(ServiceCall& call)
{
    switch (call.ah()) {
    case 0x00: return end_from_psp(call);
    case 0x01: return read_character(call, true);
    case 0x02:
        dos_output(call.m, call.dl());
        call.set_al(call.dl());
        return call.finish();
    case 0x06: return direct_console(call);
    case 0x07:
    case 0x08: return read_character(call, false);
    case 0x09: return print_string(call);
    case 0x0A: return read_line(call);
    case 0x0B:
        if (!character_waiting(call) && key_coming(call.m.keyboard)) return call.wait_for_key();
        if (!character_waiting(call) && poll_found_nothing(call)) return;
        // Reports FFh or 00h without taking the key, so a later read still gets it.
        return simple_result(call, character_waiting(call) ? 0xFF : 0x00);
    case 0x0C: return flush_then(call);
    case 0x0D: return disk_reset(call);
    // DL is not looked at: the current drive stays C:, as AH=19h reports.
    case 0x0E: return simple_result(call, 3);  // drives A: to C:
    case 0x19: return simple_result(call, 2);  // C:
    case 0x25: return set_vector(call);
    case 0x2A: return get_date(call);
    case 0x2C: return get_time(call);
    case 0x30: return version(call);
    case 0x35: return get_vector(call);
    case 0x4C: return call.exit_program(call.al());
    case 0x4D: call.r.ax = call.m.dos.last_exit_code; return call.finish();
    case 0x3C:
    case 0x3D:
    case 0x3E:
    case 0x3F:
    case 0x40:
    case 0x41:
    case 0x42: return dos_file_service(call);
    case 0x48:
    case 0x49:
    case 0x4A: return dos_memory_service(call);
    case 0x1A:
    case 0x2F:
    case 0x4E:
    case 0x4F: return dos_find_service(call);
    case 0x36:
    case 0x39:
    case 0x3A:
    case 0x3B:
    case 0x43:
    case 0x44:
    case 0x47:
    case 0x56:
    case 0x57:
    case 0x62: return dos_folder_service(call);
    default: return call.not_emulated();
    }
}
