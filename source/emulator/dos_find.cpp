// INT 21h AH=1Ah/2Fh (the disk transfer area) and AH=4Eh/4Fh (finding files): the entries of
// a folder inside the program's folder whose 8.3 names match a pattern, one per call, each
// written into the DTA as DOS lays it out.
#include <algorithm>
#include <ctime>

#include "emulator/dos_entries.h"
#include "emulator/dos_errors.h"
#include "emulator/dos_names.h"
#include "emulator/service_call.h"

namespace {

constexpr uint16_t kNoMoreFiles = 0x12;
constexpr uint8_t kAttributeDevice = 0x40;

// This address is both where an entry is written and the key of its search in dos.searches, so a
// program can run several searches by switching DTAs.
uint32_t dta_address(const DosState& dos)
{
    return linear_address(dos.dta_segment, dos.dta_offset);
}

void write_found(ServiceCall& call, const FoundEntry& e, const std::string& pattern, uint8_t attributes)
{
    uint32_t at = dta_address(call.m.dos);
    Cpu& cpu = call.cpu;
    cpu.write_byte(at, 3);  // drive C:, then the search as DOS keeps it
    std::string search = pattern;
    // Shorter patterns are filled with blanks to the fixed 11 bytes.
    search.resize(11, ' ');
    for (size_t i = 0; i < 11; ++i) cpu.write_byte(at + 1 + uint32_t(i), uint8_t(search[i]));
    cpu.write_byte(at + 0x0C, attributes);
    cpu.write_byte(at + 0x15, e.attributes);
    cpu.write_word(at + 0x16, e.time);
    cpu.write_word(at + 0x18, e.date);
    // Low word first: a size of 12345h puts 2345h at 1Ah and 0001h at 1Ch.
    cpu.write_word(at + 0x1A, uint16_t(e.size));
    cpu.write_word(at + 0x1C, uint16_t(e.size >> 16));
    // Twelve characters of an 8.3 name and a zero; the zeros also wipe what a longer earlier name
    // left behind.
    for (size_t i = 0; i < 13; ++i) cpu.write_byte(at + 0x1E + uint32_t(i), i < e.name.size() ? uint8_t(e.name[i]) : 0);
}

void hand_out_next(ServiceCall& call)
{
    // The position comes from dos.searches and is not read back from the DTA's bytes.
    auto it = call.m.dos.searches.find(dta_address(call.m.dos));
    if (it == call.m.dos.searches.end() || it->second.next >= it->second.entries.size()) {
        // A search that has run out is dropped; asking again finds none and gives the same error.
        if (it != call.m.dos.searches.end()) call.m.dos.searches.erase(it);
        return call.error(kNoMoreFiles);
    }
    const FoundEntry& e = it->second.entries[it->second.next++];
    write_found(call, e, e.name, 0);
    call.set_carry(false);
    call.finish();
}

void find_first(ServiceCall& call, const std::string& spec)
{
    DosState& dos = call.m.dos;
    auto [folder, pattern] = split_folder(name_from_root(dos.current_folder, spec));
    uint8_t attributes = call.cl();
    // A device name without wildcards is answered at once, with the present time and size 0, and
    // no folder is opened.
    if (device_named(spec) && pattern.find_first_of("*?") == std::string::npos) {
        auto [time, date] = dos_time_and_date(std::time(nullptr));
        std::string name = pattern.substr(0, pattern.find('.'));
        std::transform(name.begin(), name.end(), name.begin(), ::toupper);
        write_found(call, FoundEntry{name, kAttributeDevice, time, date, 0}, name, attributes);
        call.set_carry(false);
        return call.finish();
    }
    OpenedFile listing = dos.folder.open_folder(folder);
    if (listing.error) return call.error(listing.error);
    if (pattern.empty()) return call.error(kNoMoreFiles);
    // An empty folder or one of separators alone is the root, where "." and ".." are not listed.
    bool root = folder.find_first_not_of("\\/") == std::string::npos;
    // The whole listing is taken now, so files made or deleted later do not change what AH=4Fh
    // returns.
    DirectorySearch search{matching_entries(listing.fd.get(), pattern, attributes, root), 0};
    // Replaces any unfinished search on the same DTA.
    dos.searches[dta_address(dos)] = std::move(search);
    // An empty listing ends here as "no more files".
    hand_out_next(call);
}

}  // namespace

void dos_find_service(ServiceCall& call)
{
    DosState& dos = call.m.dos;
    switch (call.ah()) {
    case 0x1A:
        dos.dta_segment = call.r.ds;
        dos.dta_offset = call.r.dx;
        return call.finish();
    case 0x2F:
        call.r.es = dos.dta_segment;
        call.r.bx = dos.dta_offset;
        return call.finish();
    case 0x4E: return find_first(call, asciiz_at(call.cpu, call.r.ds, call.r.dx));
    default: return hand_out_next(call);
    }
}
