#pragma once

#include <QObject>
#include <QTimer>
#include <QWidget>
#include <memory>

class Interaction;
class JobWatch;

// Follows the last raw job from the event loop, one look a tick, so the window stays responsive;
// says when the job failed or is still waiting in the queue, nothing when it printed.
class JobFollower : public QObject
{
    Q_OBJECT

public:
    JobFollower(Interaction& ui, QWidget* parent);
    ~JobFollower() override;

    // Replaces the job followed so far.
    void follow(std::unique_ptr<JobWatch> watch);
    bool isFollowing() const { return m_timer.isActive(); }

private:
    void look();

    Interaction& m_ui;
    QWidget* m_parent;
    std::unique_ptr<JobWatch> m_watch;
    QTimer m_timer;
};
