-- Ranked scores wait here with their replay until a verifier has played the battle again; only a
-- verified one reaches rank_scores. A claim is a lease: past claimed_until the row is free again.
CREATE TABLE rank_submissions (
    submission_id {{ID}},
    user_id BIGINT NOT NULL REFERENCES accounts (user_id),
    rank_uuid TEXT NOT NULL,
    in_date TEXT NOT NULL,
    score BIGINT NOT NULL,
    game_version TEXT NOT NULL,
    replay TEXT NOT NULL,
    status TEXT NOT NULL,
    reason TEXT NOT NULL,
    claimed_until BIGINT NOT NULL,
    created_at BIGINT NOT NULL,
    decided_at BIGINT NOT NULL
);
CREATE INDEX rank_submissions_queue ON rank_submissions (status, game_version, submission_id);
-- A player's pending one, found without reading their whole history.
CREATE INDEX rank_submissions_owner ON rank_submissions (user_id, rank_uuid, status, submission_id);
