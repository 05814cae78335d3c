#pragma once
// Test stand-ins for the services that would stop a test: each installs the
// platform's hook while it lives, answers from a script, and records what was asked.
#include <QList>
#include <QQueue>
#include <QStringList>
#include <functional>

#include "platform/beep.h"
#include "platform/help.h"
#include "platform/services.h"

namespace quillmere::test {

// Message boxes: answers come from the queue; when it runs dry, the box's first button
// (OK, Abort, Yes or Retry) is the answer.
class MsgBoxRecorder {
public:
    explicit MsgBoxRecorder(QList<int> answers = {})
    {
        for (int a : answers) answers_.enqueue(a);
        previous_ = setMsgBoxHook([this](const MsgBoxCall& call) {
            calls << call;
            if (!answers_.isEmpty()) return answers_.dequeue();
            return firstButton(call.style);
        });
    }
    ~MsgBoxRecorder() { setMsgBoxHook(previous_); }
    MsgBoxRecorder(const MsgBoxRecorder&) = delete;
    MsgBoxRecorder& operator=(const MsgBoxRecorder&) = delete;

    void answer(int a) { answers_.enqueue(a); }
    int count() const { return calls.size(); }
    bool empty() const { return calls.isEmpty(); }
    const MsgBoxCall& last() const { return calls.last(); }
    QStringList texts() const
    {
        QStringList t;
        for (const MsgBoxCall& c : calls) t << c.text;
        return t;
    }
    int pendingAnswers() const { return answers_.size(); }
    void clear() { calls.clear(); }
    // What the boxes of one action said, one box a line.
    QString toldBy(const std::function<void()>& action)
    {
        clear();
        action();
        return texts().join(QLatin1Char('\n'));
    }

    static int firstButton(int style)
    {
        switch (Msg::buttons(style)) {
        case Msg::AbortRetryIgnore: return Msg::Abort;
        case Msg::YesNoCancel:
        case Msg::YesNo: return Msg::Yes;
        case Msg::RetryCancel: return Msg::Retry;
        default: return Msg::Ok;
        }
    }

    QList<MsgBoxCall> calls;

private:
    QQueue<int> answers_;
    MsgBoxHook previous_;
};

// Beeps: counted.
class BeepCounter {
public:
    BeepCounter()
    {
        previous_ = setBeepHook([this] { ++count; });
    }
    ~BeepCounter() { setBeepHook(previous_); }
    BeepCounter(const BeepCounter&) = delete;
    BeepCounter& operator=(const BeepCounter&) = delete;

    int count = 0;

private:
    BeepHook previous_;
};

// Help requests: recorded, no window shown.
class HelpRecorder {
public:
    HelpRecorder()
    {
        previous_ = setHelpHook([this](const HelpRequest& r) { requests << r; });
    }
    ~HelpRecorder() { setHelpHook(previous_); }
    HelpRecorder(const HelpRecorder&) = delete;
    HelpRecorder& operator=(const HelpRecorder&) = delete;

    int count() const { return requests.size(); }
    const HelpRequest& last() const { return requests.last(); }

    QList<HelpRequest> requests;

private:
    HelpHook previous_;
};

// The file-open dialog and the folder chooser: answers from a queue (empty: cancelled).
class FileDialogRecorder {
public:
    explicit FileDialogRecorder(QStringList answers = {})
    {
        for (const QString& a : answers) answers_.enqueue(a);
        auto hook = [this](const FileDialogCall& call) {
            calls << call;
            return answers_.isEmpty() ? QString() : answers_.dequeue();
        };
        previousOpen_ = setOpenFileHook(hook);
        previousFolder_ = setChooseFolderHook(hook);
    }
    ~FileDialogRecorder()
    {
        setOpenFileHook(previousOpen_);
        setChooseFolderHook(previousFolder_);
    }
    FileDialogRecorder(const FileDialogRecorder&) = delete;
    FileDialogRecorder& operator=(const FileDialogRecorder&) = delete;

    void answer(const QString& path) { answers_.enqueue(path); }

    QList<FileDialogCall> calls;

private:
    QQueue<QString> answers_;
    FileDialogHook previousOpen_;
    FileDialogHook previousFolder_;
};

}  // namespace quillmere::test
