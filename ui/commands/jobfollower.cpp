/*
 * Polls a JobWatch every JobWatch::PollMs until poll yields an outcome. It then stops the timer,
 * gives the outcome to the settled callback once and shows a box that fits its kind. A poll that
 * throws AppError settles the job as Waiting with the error text and shows that text as an error.
 */
#include "ui/commands/jobfollower.h"

#include "core/apperror.h"
#include "interaction/interaction.h"
#include "rawprint/jobwatch.h"

#include <optional>

JobFollower::JobFollower(Interaction& ui, QWidget* parent) : QObject(parent), m_ui(ui), m_parent(parent)
{
    m_timer.setInterval(JobWatch::PollMs);
    connect(&m_timer, &QTimer::timeout, this, &JobFollower::look);
}

JobFollower::~JobFollower() = default;

void JobFollower::follow(std::unique_ptr<JobWatch> watch, Settled settled)
{
    // The previous watch is dropped and its callback replaced without being called.
    m_watch = std::move(watch);
    m_settled = std::move(settled);
    m_timer.start();
}

void JobFollower::look()
{
    std::optional<JobOutcome> outcome;
    try {
        outcome = m_watch->poll();
    } catch (const AppError& e) {
        m_timer.stop();
        settle(JobOutcome{JobOutcome::Waiting, 0, e.message()});
        m_ui.error(m_parent, e.message());
        return;
    }
    if (!outcome) {
        return;
    }
    // Stopped before the box: a box's own event loop must not run this again.
    m_timer.stop();
    settle(*outcome);
    switch (outcome->kind) {
    case JobOutcome::Failed:
        m_ui.error(m_parent, outcome->message);
        break;
    case JobOutcome::Waiting:
        m_ui.warning(m_parent, QStringLiteral("Peringatan"), outcome->message);
        break;
    case JobOutcome::Sent:
        m_ui.information(m_parent, outcome->message);
        break;
    case JobOutcome::Printed:
        if (!outcome->message.isEmpty()) {
            m_ui.warning(m_parent, QStringLiteral("Peringatan"), outcome->message);
        }
        break;
    }
}

void JobFollower::settle(const JobOutcome& outcome)
{
    if (m_settled) {
        // exchange empties m_settled before the call, so a second settle does nothing.
        std::exchange(m_settled, {})(outcome);
    }
}
