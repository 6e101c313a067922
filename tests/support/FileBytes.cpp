/*
 * Whole files in binary mode: writing truncates and checks the stream after one write; reading
 * copies the whole stream buffer into a string.
 */
#include "support/FileBytes.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

void WriteFileBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path);
}

std::string ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}
