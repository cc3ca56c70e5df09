-- Accounts: a custom login (login_id + password_hash) or a federated one (federation + subject).
CREATE TABLE accounts (
    user_id {{ID}},
    login_id TEXT UNIQUE,
    password_hash TEXT,
    federation TEXT,
    federated_subject TEXT,
    nickname TEXT UNIQUE,
    created_at BIGINT NOT NULL,
    UNIQUE (federation, federated_subject)
);

-- Session tokens are kept only as their hash.
CREATE TABLE sessions (
    token_hash TEXT PRIMARY KEY,
    user_id BIGINT NOT NULL REFERENCES accounts (user_id),
    expires_at BIGINT NOT NULL
);
CREATE INDEX sessions_expiry ON sessions (expires_at);

-- The player's rows of the seven data tables; columns is a JSON object of plain values.
CREATE TABLE game_rows (
    in_date TEXT PRIMARY KEY,
    user_id BIGINT NOT NULL REFERENCES accounts (user_id),
    table_name TEXT NOT NULL,
    columns TEXT NOT NULL,
    created_at BIGINT NOT NULL,
    updated_at BIGINT NOT NULL
);
CREATE INDEX game_rows_owner ON game_rows (user_id, table_name, created_at);

CREATE TABLE rank_tables (
    uuid TEXT PRIMARY KEY,
    kind TEXT NOT NULL,
    table_name TEXT NOT NULL,
    column_name TEXT NOT NULL,
    title TEXT NOT NULL
);

-- Scores of the real-time rankings; the index answers "how many are above me".
CREATE TABLE rank_scores (
    rank_uuid TEXT NOT NULL,
    user_id BIGINT NOT NULL REFERENCES accounts (user_id),
    score BIGINT NOT NULL,
    updated_at BIGINT NOT NULL,
    PRIMARY KEY (rank_uuid, user_id)
);
CREATE INDEX rank_scores_order ON rank_scores (rank_uuid, score, user_id);

-- The last computed periodic ranking.
CREATE TABLE periodic_ranks (
    rank_uuid TEXT NOT NULL,
    user_id BIGINT NOT NULL,
    position BIGINT NOT NULL,
    score BIGINT NOT NULL,
    PRIMARY KEY (rank_uuid, user_id)
);

CREATE TABLE charts (
    file_id {{ID}},
    chart_name TEXT NOT NULL,
    rows_json TEXT NOT NULL,
    created_at BIGINT NOT NULL
);
CREATE TABLE chart_selection (
    chart_name TEXT PRIMARY KEY,
    file_id BIGINT NOT NULL REFERENCES charts (file_id)
);

CREATE TABLE coupons (
    code TEXT PRIMARY KEY,
    uuid TEXT NOT NULL,
    title TEXT NOT NULL,
    created_at BIGINT NOT NULL
);
-- One use per player and code: the primary key is what makes a grant happen once.
CREATE TABLE coupon_uses (
    code TEXT NOT NULL REFERENCES coupons (code),
    user_id BIGINT NOT NULL REFERENCES accounts (user_id),
    used_at BIGINT NOT NULL,
    PRIMARY KEY (code, user_id)
);

CREATE TABLE mail_posts (
    mail_id {{ID}},
    item_idx TEXT NOT NULL,
    item_count BIGINT NOT NULL,
    title TEXT NOT NULL,
    created_at BIGINT NOT NULL
);
CREATE TABLE mail_receipts (
    mail_id BIGINT NOT NULL REFERENCES mail_posts (mail_id),
    user_id BIGINT NOT NULL REFERENCES accounts (user_id),
    received_at BIGINT NOT NULL,
    PRIMARY KEY (mail_id, user_id)
);

CREATE TABLE event_logs (
    log_id {{ID}},
    user_id BIGINT NOT NULL,
    name TEXT NOT NULL,
    params TEXT NOT NULL,
    created_at BIGINT NOT NULL
);
CREATE INDEX event_logs_name ON event_logs (name, log_id);

CREATE TABLE app_meta (
    meta_key TEXT PRIMARY KEY,
    meta_value TEXT NOT NULL
);
