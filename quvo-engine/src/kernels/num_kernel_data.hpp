// Read-only tables of the table-driven exp, log, log2 and pow kernels.
#pragma once

#include <cstdint>

namespace quvo {

inline constexpr int kExpTableBits = 7;
inline constexpr int kLogTableBits = 7;
inline constexpr int kLog2TableBits = 6;
inline constexpr int kPowLogTableBits = 7;

struct ExpEntry {
    double tail;
    std::uint64_t sbits;
};

struct ExpData {
    double invln2N;
    double shift;
    double negln2hiN;
    double negln2loN;
    double poly[4]; // C2..C5
    ExpEntry tab[1 << kExpTableBits];
};

struct LogEntry {
    double invc;
    double logc;
};

struct LogData {
    double ln2hi;
    double ln2lo;
    double poly[5];   // A0..A4, main path
    double poly1[11]; // B0..B10, near-1 path
    LogEntry tab[1 << kLogTableBits];
};

struct Log2Data {
    double invln2hi;
    double invln2lo;
    double poly[6];   // A0..A5, main path
    double poly1[10]; // B0..B9, near-1 path
    LogEntry tab[1 << kLog2TableBits];
};

struct PowLogEntry {
    double invc;
    double logc;
    double logctail;
};

struct PowLogData {
    double ln2hi;
    double ln2lo;
    double poly[7];
    PowLogEntry tab[1 << kPowLogTableBits];
};

extern const ExpData kExpData;
extern const LogData kLogData;
extern const Log2Data kLog2Data;
extern const PowLogData kPowLogData;

} // namespace quvo
