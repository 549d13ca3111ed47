#include "support/assemble.h"

#include <cstdio>

#include "driver/compile_driver.h"

std::unique_ptr<Assembly> assemble(const std::string& source, const std::string& save_path,
                                   const std::function<void(AsmState&)>& prepare)
{
    auto a = std::make_unique<Assembly>();
    a->editor.set_text(source);
    a->st = std::make_unique<AsmState>(a->host, a->editor);
    a->host.save_path = save_path;
    a->host.cancel_save = save_path.empty();
    if (prepare) prepare(*a->st);
    bool save_without_asking = false;
    compile_source(*a->st, save_without_asking);
    a->bytes.assign(a->st->output_bytes.begin(), a->st->output_bytes.begin() + a->st->output_count);
    a->errors = numbered_entries(a->st->error_list);
    a->status = a->st->status_lines;
    return a;
}

std::unique_ptr<Assembly> assemble_lines(const std::vector<std::string>& lines, const std::string& save_path)
{
    std::string text;
    for (size_t i = 0; i < lines.size(); ++i) text += (i ? "\r\n" : "") + lines[i];
    return assemble(text, save_path);
}

std::vector<uint8_t> bytes_of_line(const Assembly& a, int32_t line)
{
    for (const auto& span : a.st->source_spans)
        if (span.line == line)
            return {a.bytes.begin() + span.image_offset, a.bytes.begin() + span.image_offset + span.length};
    return {};
}

std::string hex_bytes(const std::vector<uint8_t>& bytes)
{
    std::string s;
    char buf[4];
    for (size_t i = 0; i < bytes.size(); ++i) {
        std::snprintf(buf, sizeof buf, "%02X", bytes[i]);
        if (i) s += ' ';
        s += buf;
    }
    return s;
}
