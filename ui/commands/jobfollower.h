#pragma once

#include <QObject>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

class Interaction;
class JobWatch;
struct JobOutcome;

// Follows the last raw job from the event loop, one look a tick, so the window stays responsive;
// says when the job failed or is still waiting in the queue, nothing when it printed.
class JobFollower : public QObject
{
    Q_OBJECT

public:
    JobFollower(Interaction& ui, QWidget* parent);
    ~JobFollower() override;

    using Settled = std::function<void(const JobOutcome&)>;

    // Replaces the job followed so far. settled hears the outcome before any box shows it; a
    // print service that cannot be asked leaves the job Waiting.
    void follow(std::unique_ptr<JobWatch> watch, Settled settled = {});
    bool isFollowing() const { return m_timer.isActive(); }

private:
    void look();
    void settle(const JobOutcome& outcome);

    Interaction& m_ui;
    QWidget* m_parent;
    std::unique_ptr<JobWatch> m_watch;
    Settled m_settled;
    QTimer m_timer;
};
