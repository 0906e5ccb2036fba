/*
 * Records raw print jobs in memory. BeginDoc opens a new job with the printer and title, and each
 * Write appends bytes to the latest job, so writes must follow a BeginDoc. Every printer exists
 * and is driverless, with a default DPI of 0.
 */
#pragma once

#include "rawjobbackend.h"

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
};

class RecordingBackend : public RawJobBackend
{
public:
    // Shares the record with the test.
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
    bool Exists(const std::string&) override { return true; }
    bool IsDriverless(const std::string&) override { return true; }
    int DefaultDpi(const std::string&) override { return 0; }

private:
    std::shared_ptr<RecordedJobs> m_record;
};
