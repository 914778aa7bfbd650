// The application's main tasks, run to completion one after the other in list order.
#ifndef FRAMEWORK_TASK_LIST_H
#define FRAMEWORK_TASK_LIST_H

#include <cstdint>

struct Task {
    void (*entry)() = nullptr;  // what the runner calls; none: the task is skipped
    bool stop = false;          // 0 or 1: a run ends when its cursor moves onto this task
    Task* previous = nullptr;   // the task before, none for the first
    Task* next = nullptr;       // the task after, none for the last
};

// A position in the list. While atEnd is false it stands on a task.
struct TaskCursor {
    bool atEnd = true;     // 0 or 1: stands on no task to run
    Task* task = nullptr;  // the task it stands on
};

struct TaskList {
    Task* firstTask = nullptr;     // head of the doubly linked list; owned
    Task* lastTask = nullptr;      // tail
    std::uint32_t count = 0;       // tasks appended since the last clear
    TaskCursor position;           // where the runner stands
    bool advanceAfterCall = true;  // 0 or 1: after each call the runner moves to the next task

    // Adds a task at the tail and returns a cursor on it; position is not changed.
    TaskCursor append(void (*entry)());
    // Puts position on the first task (at its end if the task says stop, or with no task).
    void rewind();
    // Calls each task from position on, in order, until the list is run through.
    void run();
    // Frees every task and empties the list; position is left at its end, on no task.
    void clear();
};

// The process's one task list, empty at program start; cleared at exit.
extern TaskList taskList;

#endif
