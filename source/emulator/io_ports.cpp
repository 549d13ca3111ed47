#include "emulator/io_ports.h"

#include "emulator/video_text.h"

uint8_t port_in(MachineState& m, uint16_t port)
{
    if (is_speaker_port(port)) return speaker_port_in(m, port);
    switch (port) {
    case 0x60: m.keyboard.port_read = true; return m.keyboard.port_60;
    case 0x64: return 0x1C;  // controller ready, no byte waiting
    case 0x3DA:              // status: display and vertical retrace bits toggle, so waits end
        m.video.retrace = !m.video.retrace;
        return m.video.retrace ? 0x09 : 0x00;
    default: return 0xFF;  // nothing answers
    }
}

void port_out(MachineState& m, uint16_t port, uint8_t value)
{
    if (is_speaker_port(port)) return speaker_port_out(m, port, value);
    VideoState& v = m.video;
    if (port == 0x3C8) {
        v.dac_write_index = value;
        v.dac_component = 0;
    } else if (port == 0x3C9) {
        v.dac_pending[v.dac_component++] = value;
        if (v.dac_component == 3) {
            v.palette[v.dac_write_index++] = dac_colour(v.dac_pending[0], v.dac_pending[1], v.dac_pending[2]);
            v.dac_component = 0;
        }
    }
    // Others (the interrupt controller's end-of-interrupt...) need no answer.
}
