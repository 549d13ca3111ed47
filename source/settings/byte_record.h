#pragma once
// Little-endian fields of fixed-layout records.
#include <cstdint>
#include <string>

class RecordWriter {
public:
    void i16(std::int32_t v) { put(v, 2); }
    void i32(std::int32_t v) { put(v, 4); }
    void boolean(bool v) { i16(v ? -1 : 0); }
    void raw(const std::string& bytes) { out_ += bytes; }
    const std::string& bytes() const { return out_; }

private:
    void put(std::int32_t v, int n)
    {
        auto u = static_cast<std::uint32_t>(v);
        for (int i = 0; i < n; ++i) out_ += static_cast<char>((u >> (8 * i)) & 0xFF);
    }
    std::string out_;
};

// Reads from a buffer the caller has checked to be long enough.
class RecordReader {
public:
    explicit RecordReader(const std::string& bytes, std::size_t pos = 0) : in_(bytes), pos_(pos) {}
    std::int16_t i16() { return static_cast<std::int16_t>(get(2)); }
    std::int32_t i32() { return static_cast<std::int32_t>(get(4)); }
    // Any non-zero value counts as true, as the stored -1 does.
    bool boolean() { return i16() != 0; }
    std::string raw(std::size_t n)
    {
        std::string s = in_.substr(pos_, n);
        pos_ += n;
        return s;
    }

private:
    std::uint32_t get(int n)
    {
        std::uint32_t u = 0;
        for (int i = 0; i < n; ++i) u |= static_cast<std::uint32_t>(static_cast<unsigned char>(in_[pos_++])) << (8 * i);
        return u;
    }
    const std::string& in_;
    std::size_t pos_;
};
