#pragma once

#include "rawprint/rawjobbackend.h"

#include <QByteArray>
#include <QList>
#include <memory>
#include <string>

// Raw jobs kept in memory, for tests that look at what a print command sent.
struct RecordedJobs
{
    struct Job
    {
        std::string printer;
        std::string title;
        QByteArray bytes;
    };
    QList<Job> jobs;
    // The last job's states, one a look, the last one repeated. None: jobs are not followed.
    QList<JobState> jobStates;
};

class RecordingBackend : public RawJobBackend
{
public:
    explicit RecordingBackend(std::shared_ptr<RecordedJobs> record) : m_record(std::move(record)) {}

    void BeginDoc(const std::string& printer, const std::string& title) override
    {
        m_record->jobs.append({printer, title, {}});
    }
    void Write(const char* data, std::size_t size) override
    {
        m_record->jobs.last().bytes.append(data, static_cast<int>(size));
    }
    void EndDoc() override {}
    bool exists(const std::string&) override { return true; }
    bool isDriverless(const std::string&) override { return true; }
    int defaultDpi(const std::string&) override { return 0; }
    int lastJobId() const override { return m_record->jobStates.isEmpty() ? 0 : m_record->jobs.size(); }
    JobState Job(const std::string&, int) override
    {
        return m_record->jobStates.size() > 1 ? m_record->jobStates.takeFirst() : m_record->jobStates.first();
    }
    std::unique_ptr<RawJobBackend> connect() const override
    {
        return std::make_unique<RecordingBackend>(m_record);
    }

private:
    std::shared_ptr<RecordedJobs> m_record;
};
