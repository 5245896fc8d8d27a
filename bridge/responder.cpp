/*
 * Passes at most one response to the transport's send function, with m_done telling a finished
 * request from a lost one.
 */
#include "bridge/responder.h"

#include <cstdio>

namespace studio::bridge {

Responder::Responder(std::string cmd, Send send, Unanswered unanswered)
    : m_cmd(std::move(cmd)), m_send(std::move(send)), m_unanswered(std::move(unanswered)) {}

Responder::Responder(Responder&& other) noexcept
    : m_cmd(std::move(other.m_cmd)), m_send(std::move(other.m_send)),
      m_unanswered(std::move(other.m_unanswered)), m_done(other.m_done) {
    // The source counts as done, so its destructor does not report a request that the new
    // responder still has to answer.
    other.m_done = true;
}

Responder::~Responder() {
    if (!m_done && m_unanswered) {
        m_unanswered(m_cmd);
    }
}

void Responder::respond(InvokeResponse response) {
    if (m_done) {
        return;
    }
    // Set before sending, so a respond() made from within m_send is ignored.
    m_done = true;
    m_send(std::move(response));
}

void Responder::drop() {
    m_done = true;
}

void Responder::report_to_standard_error(const std::string& cmd) {
    std::fprintf(stderr, "bridge: the request for command %s ended without a response\n",
                 cmd.c_str());
}

} // namespace studio::bridge
