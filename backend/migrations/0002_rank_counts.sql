-- Players per score: "how many are above me" becomes a sum over distinct scores instead of a
-- count over every player, which keeps rank reads fast with a million players.
CREATE TABLE rank_counts (
    rank_uuid TEXT NOT NULL,
    score BIGINT NOT NULL,
    players BIGINT NOT NULL,
    PRIMARY KEY (rank_uuid, score)
);
INSERT INTO rank_counts (rank_uuid, score, players)
SELECT rank_uuid, score, COUNT(*) FROM rank_scores GROUP BY rank_uuid, score;
