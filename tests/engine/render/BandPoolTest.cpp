/*
 * Runs numbered pieces on pools of one to seven threads and counts the calls each piece gets, so
 * that a piece skipped, repeated or still running when run returns can show up.
 */
#include "render/BandPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

using namespace engine;

TEST(BandPoolTest, EveryPieceRunsOnceAndTheRunEndsWithTheLast)
{
    for (int threads : {1, 2, 3, 4, 7}) {
        BandPool pool(threads);
        EXPECT_EQ(pool.threads(), threads);
        for (int count : {0, 1, 5, 64}) {
            for (int run = 0; run < 20; ++run) {
                // One counter more than count, so that a count of 0 still allocates an element.
                auto calls = std::make_unique<std::atomic<int>[]>(static_cast<size_t>(count) + 1);
                pool.run(count, [&](int piece) {
                    if (piece % 3 == 0) std::this_thread::yield(); // uneven pieces
                    calls[piece].fetch_add(1);
                });
                for (int i = 0; i < count; ++i) {
                    ASSERT_EQ(calls[i].load(), 1) << threads << " threads, piece " << i << " of " << count;
                }
            }
        }
    }
}
