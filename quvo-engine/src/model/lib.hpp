// The engine's JSON compute entry and the thread's last solved answer (engine-internal).
#pragma once

#include "model/request_screen.hpp"

#include <quvo/model.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace quvo {

// The last "SOLVED" answer that compute_json returned on this thread, with its request's key parts and
// the runtime work steps its solve took.
struct LastAnswer {
    Answer answer;
    Json key_parts; // [request "key", request "inputs", request "target"]
    std::uint64_t work = 0;
    std::uint64_t micros = 0; // how long the solve took

    // The request's key text, as request_cache_key writes it: written only when a figure asks, since
    // the inputs may be megabytes of samples.
    std::string cache_key() const;
};

// This thread's slot: empty at thread start, replaced or emptied by every compute_json that solves.
const std::optional<LastAnswer> &last_answer();

// The compact JSON text of [request "key", request "inputs", request "target"], absent members as null.
std::string request_cache_key(const Json &request);

// The compact JSON form of an answer (inputs_used is never written).
std::string answer_to_json(const Answer &answer);

// The model the text entry points compute with: the installed pack's, or an empty one.
const PackModel &current_pack_model();

} // namespace quvo
