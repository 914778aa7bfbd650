// The task list: append, rewind, run and clear on a list of its own (the global one where a
// task needs to reach the list it runs in).
#include <string>

#include <gtest/gtest.h>

#include "framework/task_list.h"

namespace {

std::string ran;  // one letter per task call, in call order

void taskA() { ran += 'A'; }
void taskB() { ran += 'B'; }
void taskC() { ran += 'C'; }

class TaskListTest : public ::testing::Test {
protected:
    void SetUp() override { ran.clear(); }
    void TearDown() override { list.clear(); }

    TaskList list;
};

void expectAtEnd(const TaskCursor& cursor) {
    EXPECT_TRUE(cursor.atEnd);
    EXPECT_EQ(cursor.task, nullptr);
}

TEST_F(TaskListTest, StartsEmptyAtItsEnd) {
    EXPECT_EQ(list.firstTask, nullptr);
    EXPECT_EQ(list.lastTask, nullptr);
    EXPECT_EQ(list.count, 0u);
    expectAtEnd(list.position);
    EXPECT_TRUE(list.advanceAfterCall);
}

TEST_F(TaskListTest, EmptyListRewindsToItsEndAndRunsNothing) {
    list.rewind();
    expectAtEnd(list.position);
    list.run();
    EXPECT_EQ(ran, "");
}

TEST_F(TaskListTest, OneTaskRunsOnceAndLeavesThePositionAtItsEnd) {
    list.append(taskA);
    list.rewind();
    list.run();
    EXPECT_EQ(ran, "A");
    expectAtEnd(list.position);
    list.run();
    EXPECT_EQ(ran, "A") << "run out: nothing more to call";
}

TEST_F(TaskListTest, TasksRunInOrderAndAreLinkedBothWays) {
    list.append(taskA);
    list.append(taskB);
    ASSERT_EQ(list.count, 2u);
    Task* a = list.firstTask;
    Task* b = list.lastTask;
    EXPECT_EQ(a->next, b);
    EXPECT_EQ(b->previous, a);
    EXPECT_EQ(a->previous, nullptr);
    EXPECT_EQ(b->next, nullptr);

    list.rewind();
    list.run();
    EXPECT_EQ(ran, "AB");
}

TEST_F(TaskListTest, AppendReturnsACursorOnTheNewTaskAndLeavesPositionAlone) {
    const TaskCursor first = list.append(taskA);
    EXPECT_FALSE(first.atEnd);
    EXPECT_EQ(first.task, list.firstTask);
    expectAtEnd(list.position);

    list.rewind();
    const TaskCursor second = list.append(taskB);
    EXPECT_FALSE(second.atEnd);
    EXPECT_EQ(second.task, list.lastTask);
    EXPECT_EQ(second.task->entry, taskB);
    EXPECT_FALSE(second.task->stop);
    EXPECT_EQ(list.position.task, list.firstTask) << "position unchanged";
}

TEST_F(TaskListTest, TaskWithoutEntryIsPassedOver) {
    list.append(taskA);
    list.append(nullptr);
    list.append(taskC);
    list.rewind();
    list.run();
    EXPECT_EQ(ran, "AC");
    expectAtEnd(list.position);
}

TEST_F(TaskListTest, StopTaskEndsTheRunBeforeItIsCalled) {
    list.append(taskA);
    list.append(taskB).task->stop = true;
    list.append(taskC);
    list.rewind();
    list.run();
    EXPECT_EQ(ran, "A");
    EXPECT_TRUE(list.position.atEnd);
    EXPECT_EQ(list.position.task, list.firstTask->next) << "stands on the stop task";
}

TEST_F(TaskListTest, StopTaskFirstMeansNothingRuns) {
    list.append(taskA).task->stop = true;
    list.append(taskB);
    list.rewind();
    EXPECT_TRUE(list.position.atEnd);
    list.run();
    EXPECT_EQ(ran, "");
}

TEST_F(TaskListTest, ClearFreesEverythingAndLeavesNoCursorOnFreedMemory) {
    list.append(taskA);
    list.append(taskB);
    list.rewind();  // position on a task that clear frees

    list.clear();

    EXPECT_EQ(list.firstTask, nullptr);
    EXPECT_EQ(list.lastTask, nullptr);
    EXPECT_EQ(list.count, 0u);
    expectAtEnd(list.position);
    list.run();
    EXPECT_EQ(ran, "");

    list.clear();
    EXPECT_EQ(list.count, 0u) << "a second clear is harmless";

    list.append(taskC);
    list.rewind();
    list.run();
    EXPECT_EQ(ran, "C") << "usable again after a clear";
}

// With advanceAfterCall false the runner repeats the task under position until a task moves
// it, through the global list.
int repeats = 0;
void repeatThreeTimes() {
    ++repeats;
    if (repeats == 3) taskList.position = TaskCursor{false, taskList.lastTask};
}
void finish() {
    ran += 'F';
    taskList.position.atEnd = true;
}

TEST(TaskListGlobal, WithoutAdvanceTheTaskUnderThePositionRunsAgain) {
    ran.clear();
    taskList.clear();
    taskList.advanceAfterCall = false;
    taskList.append(repeatThreeTimes);
    taskList.append(finish);
    taskList.rewind();

    taskList.run();

    EXPECT_EQ(repeats, 3);
    EXPECT_EQ(ran, "F");
    taskList.clear();
    taskList.advanceAfterCall = true;
}

}  // namespace
