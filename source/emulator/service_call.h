#pragma once
// One call of a BIOS or DOS service, made from the ROM stub of its vector: the caller's
// registers, and its FLAGS, CS and IP on the stack (the stub's IRET hands them back, so
// returned flags are written into the stacked FLAGS).
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <utility>

#include "emulator/machine_state.h"
#include "emulator/registers.h"

// The colour DOS writes its characters in when the screen is in mode 13h.
constexpr uint8_t kDosGraphicsColour = 0x07;

class ServiceCall {
public:
    ServiceCall(MachineState& m, uint8_t vector);

    MachineState& m;
    Cpu& cpu;
    const uint8_t vector;
    Registers r;  // written back by finish() unless the call stopped the machine

    uint8_t ah() const { return uint8_t(r.ax >> 8); }
    uint8_t al() const { return uint8_t(r.ax); }
    void set_al(uint8_t v) { r.ax = uint16_t((r.ax & 0xFF00) | v); }
    void set_ah(uint8_t v) { r.ax = uint16_t((r.ax & 0x00FF) | v << 8); }
    uint8_t bl() const { return uint8_t(r.bx); }
    uint8_t bh() const { return uint8_t(r.bx >> 8); }
    uint8_t cl() const { return uint8_t(r.cx); }
    uint8_t ch() const { return uint8_t(r.cx >> 8); }
    uint8_t dl() const { return uint8_t(r.dx); }
    uint8_t dh() const { return uint8_t(r.dx >> 8); }

    // The flags the caller gets back.
    void set_returned_flag(FlagBit bit, bool on);
    void set_carry(bool on) { set_returned_flag(flag_carry, on); }
    // DOS failure: CF set and AX the error code; the call is finished.
    void error(uint16_t dos_error)
    {
        r.ax = dos_error;
        set_carry(true);
        finish();
    }

    // Where the calling INT instruction stands (the return address minus its two bytes).
    uint16_t caller_cs() const;
    uint16_t caller_ip() const;
    std::string caller_address() const;  // "0100:0105"
    // For INT 0: CS:IP of the dividing instruction when a divide error (which returns past it)
    // called, otherwise of the calling instruction.
    std::pair<uint16_t, uint16_t> divide_error_at() const;

    // Ends the run: the CPU is put back on the calling INT with the caller's flags, so the
    // debugger shows it and nothing has changed.
    void stop_with(StopKind kind, const std::string& message, int exit_code = 0);
    // Adds to the stop just made what it means for the user, and the instruction it is about
    // when that is not the calling INT.
    void explain_stop(std::string explanation, std::optional<uint32_t> culprit = std::nullopt);
    void not_emulated();  // "INT 21h AH=5Bh is not emulated (at 0100:0105)"
    void exit_program(int code);
    // Wait for a key: the stub runs again later, with interrupts on as the BIOS waits.
    void wait_for_key();
    bool waiting() const { return waiting_; }

    void finish();

private:
    bool stopped_ = false;
    bool waiting_ = false;
};

// The service of each vector's ROM stub; false when the vector has none (a plain IRET).
void call_service(MachineState& m, uint8_t vector);

// Service families, each in its own file.
void video_service(ServiceCall& call);       // INT 10h
void keyboard_service(ServiceCall& call);    // INT 16h
void keyboard_irq(ServiceCall& call);        // INT 09h
void timer_irq(ServiceCall& call);           // INT 08h
void clock_service(ServiceCall& call);       // INT 1Ah
void system_service(ServiceCall& call);      // INT 15h
void dos_service(ServiceCall& call);         // INT 21h
void end_from_psp(ServiceCall& call);        // INT 20h, INT 21h AH=00h: CS must be the PSP
void dos_file_service(ServiceCall& call);    // INT 21h file functions
void dos_memory_service(ServiceCall& call);  // INT 21h AH=48h..4Ah
void mouse_service(ServiceCall& call);       // INT 33h
void dos_folder_service(ServiceCall& call);  // INT 21h folders, attributes, renaming, free space...
void dos_find_service(ServiceCall& call);    // INT 21h AH=1Ah/2Fh/4Eh/4Fh

// The NUL-ended text at SEGMENT:OFFSET (at most 128 characters), as DOS names are given.
std::string asciiz_at(const Cpu& cpu, uint16_t segment, uint16_t offset);

// A poll for a key (INT 16h AH=01h, INT 21h AH=06h/0Bh) found none and none will come: true
// when the program has polled in a loop long enough to be waiting for good (the call is then
// stopped with StopKind::waiting_for_key).
bool poll_found_nothing(ServiceCall& call);

// Today's date on the host, which DOS and the real-time clock give.
std::tm host_date();

// Character output through the BIOS teletype (screen and the captured output); mode 13h
// draws it in graphics_colour.
void teletype(MachineState& m, uint8_t character, uint8_t graphics_colour = kDosGraphicsColour);
// Character output through DOS: as the teletype, with TAB moving to the next multiple of 8.
void dos_output(MachineState& m, uint8_t character);
